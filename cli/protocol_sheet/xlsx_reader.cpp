/*
 * Unpacks parts of the zip container, walks their XML and builds the first worksheet's table.
 * ReadXlsxTable puts the bytes in a file that Zip can open, loads the shared strings, asks
 * FirstSheet for the sheet's path and walks that part. Walk turns expat's events into calls on a
 * Twalk, whose lambdas keep their state in local variables of the function that set them. Damaged
 * input ends in one and the same Failure, whichever step meets it. Without VANTIRO_WITH_XLSX the
 * function only throws.
 */
#include "protocol_sheet/xlsx_reader.h"

#include "failure.h"

#if VANTIRO_WITH_XLSX

#include <expat.h>
#include <minizip/unzip.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "files/file_write.h"
#include "files/private_folder.h"

namespace vantiro::cli {

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be local to this file.
const bool kXlsxReadBuiltIn = true;

namespace {

// The most bytes of one part of the workbook that are unpacked.
constexpr std::uint64_t kMostPartBytes = std::uint64_t{256} * 1024 * 1024;

const Failure kNotWorkbook("não é uma planilha xlsx que o vantiro saiba ler");

// The parts of the zip container, by name.
class Zip {
 public:
  // When this throws, the destructor does not run, and with a null handle there is nothing to
  // close.
  explicit Zip(const std::string& path) : file_(unzOpen64(path.c_str())) {
    if (file_ == nullptr) throw kNotWorkbook;
  }
  // A copy would close the same handle a second time.
  Zip(const Zip&) = delete;
  Zip& operator=(const Zip&) = delete;
  ~Zip() { unzClose(file_); }

  // A part that is absent gives nullopt, so that callers can decide whether they need it; one that
  // is there but too large or damaged throws.
  std::optional<std::string> Part(const std::string& name) {
    if (unzLocateFile(file_, name.c_str(), 0) != UNZ_OK) return std::nullopt;
    unz_file_info64 info{};
    // The size is tested before the part is opened and before its buffer is allocated. Opening
    // comes last, so a throw here leaves no part open. The limit also keeps the later casts of the
    // size to unsigned and int in range.
    if (unzGetCurrentFileInfo64(file_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > kMostPartBytes || unzOpenCurrentFile(file_) != UNZ_OK) {
      throw kNotWorkbook;
    }
    std::string bytes(static_cast<std::size_t>(info.uncompressed_size), '\0');
    const int read = bytes.empty() ? 0
                                   : unzReadCurrentFile(file_, bytes.data(),
                                                        static_cast<unsigned>(bytes.size()));
    const int closed = unzCloseCurrentFile(file_);  // checks the part's CRC
    // Both tests are needed: minizip compares the CRC only once the whole part has been read, so a
    // short read must be caught by its length.
    if (read != static_cast<int>(bytes.size()) || closed != UNZ_OK) throw kNotWorkbook;
    return bytes;
  }

 private:
  unzFile file_;
};

// An XML text walked element by element: start(name, attributes) and end(name, text inside).
struct Twalk {
  // Either function may be left empty. The text is cleared at every start tag and after every end
  // tag, so end gets the whole text of an element without children, but for a parent only what
  // follows its last child: <si><t>a</t></si> gives end("t", "a") and then end("si", "").
  std::function<void(std::string_view, const char**)> start;
  std::function<void(std::string_view, const std::string&)> end;
  std::string text;
};

// The local part of an element's name ("x:row" gives "row").
std::string_view Local(const char* name) {
  std::string_view n(name);
  const std::size_t colon = n.rfind(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Expat passes names and values in turn, closed by a null pointer. Prefixes are ignored, so "id"
// finds r:id but not sheetId.
const char* Attribute(const char** attributes, std::string_view local) {
  for (std::size_t k = 0; attributes[k] != nullptr; k += 2) {
    if (Local(attributes[k]) == local) return attributes[k + 1];
  }
  return nullptr;
}

// The handlers run inside XML_Parse, which is C code; the walks here note bad input in a variable
// and throw after Walk returns.
void Walk(const std::string& xml, Twalk& walk) {
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (parser == nullptr) throw kNotWorkbook;
  XML_SetUserData(parser, &walk);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* w = static_cast<Twalk*>(data);
        w->text.clear();
        if (w->start) w->start(Local(name), attributes);
      },
      [](void* data, const XML_Char* name) {
        auto* w = static_cast<Twalk*>(data);
        if (w->end) w->end(Local(name), w->text);
        w->text.clear();
      });
  // Expat may hand over one text in several pieces, so each is appended.
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* s, int length) {
    static_cast<Twalk*>(data)->text.append(s, static_cast<std::size_t>(length));
  });
  // XML_TRUE says that no more input follows, which makes a document that stops halfway an error.
  const bool parsed =
      XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
  // Freed before the result is tested, so that the throw does not leak the parser.
  XML_ParserFree(parser);
  if (!parsed) throw kNotWorkbook;
}

// The path of the first worksheet inside the container.
std::string FirstSheet(Zip& zip) {
  // Two steps: the workbook gives the first sheet's relationship id, and the relations part gives
  // the path that this id stands for.
  const std::optional<std::string> workbook = zip.Part("xl/workbook.xml");
  const std::optional<std::string> relations = zip.Part("xl/_rels/workbook.xml.rels");
  if (!workbook || !relations) throw kNotWorkbook;
  std::string id;
  Twalk sheets;
  sheets.start = [&](std::string_view name, const char** attributes) {
    if (name != "sheet" || !id.empty()) return;
    if (const char* value = Attribute(attributes, "id")) id = value;
  };
  Walk(*workbook, sheets);
  std::string target;
  Twalk links;
  links.start = [&](std::string_view name, const char** attributes) {
    if (name != "Relationship") return;
    const char* key = Attribute(attributes, "Id");
    const char* to = Attribute(attributes, "Target");
    if (key != nullptr && to != nullptr && id == key) target = to;
  };
  Walk(*relations, links);
  if (id.empty() || target.empty()) throw Failure("a planilha xlsx não tem nenhuma folha");
  // A target with a leading slash counts from the container's root, others from xl/:
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
  if (target.front() == '/') return target.substr(1);
  return "xl/" + target;
}

// The texts that cells of type "s" number, from 0.
std::vector<std::string> SharedStrings(Zip& zip) {
  std::vector<std::string> strings;
  const std::optional<std::string> part = zip.Part("xl/sharedStrings.xml");
  // A workbook without this part has no shared strings; a cell that still refers to one is refused
  // later by its index.
  if (!part) return strings;
  std::string current;
  int phonetic = 0;  // inside a reading aid of East Asian text, which is no part of the text
  Twalk walk;
  walk.start = [&](std::string_view name, const char**) {
    if (name == "si") current.clear();
    if (name == "rPh") ++phonetic;
  };
  walk.end = [&](std::string_view name, const std::string& text) {
    // One string may be split into runs, each with its own t element: "ab" and "c" join to "abc".
    if (name == "t" && phonetic == 0) current += text;
    if (name == "rPh") --phonetic;
    // Empty strings are kept too, since cells refer to strings by position.
    if (name == "si") strings.push_back(current);
  };
  Walk(*part, walk);
  return strings;
}

// The index (from 0) of a cell reference's column ("C7" gives 2).
std::optional<std::size_t> ColumnOf(std::string_view reference) {
  std::size_t column = 0;
  std::size_t letters = 0;
  for (const char c : reference) {
    if (c < 'A' || c > 'Z') break;
    // Letters count from 1 in base 26: "AB12" gives 1, then 1 * 26 + 2 = 28, and so index 27.
    column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
    ++letters;
  }
  if (letters == 0 || column > 16384) return std::nullopt;
  return column - 1;
}

}  // namespace

SheetTable ReadXlsxTable(std::string_view bytes) {
  // minizip reads files: the workbook is put in a folder of the user's own to be read.
  const PrivateFolder folder;
  const std::string path = folder.Path() + "/planilha.xlsx";
  WriteFileReplacing(path, bytes);
  Zip zip(path);
  const std::vector<std::string> shared = SharedStrings(zip);
  const std::optional<std::string> sheet = zip.Part(FirstSheet(zip));
  if (!sheet) throw kNotWorkbook;

  SheetTable table;
  std::size_t nextColumn = 0;
  std::string type;
  std::size_t column = 0;
  std::string value;
  std::string inlineText;
  bool inCell = false;
  // Set by the lambdas and tested after the walk, so a table with a bad row or cell is never
  // returned.
  bool broken = false;
  Twalk walk;
  walk.start = [&](std::string_view name, const char** attributes) {
    if (name == "row") {
      const char* r = Attribute(attributes, "r");
      const std::int64_t previous = table.empty() ? 0 : table.back().row;
      std::int64_t number = previous + 1;
      if (r != nullptr) number = std::atoll(r);
      // Row numbers must rise. A row without r follows the previous one: 1, then r="5", then none
      // gives 1, 5, 6. An r that is no number reads as 0 and is refused.
      if (number <= previous) broken = true;
      table.push_back(SheetRow{number, {}});
      nextColumn = 0;
    } else if (name == "c" && !table.empty()) {
      const char* r = Attribute(attributes, "r");
      const char* t = Attribute(attributes, "t");
      const std::optional<std::size_t> at = r != nullptr ? ColumnOf(r) : nextColumn;
      // Cells must go from left to right; a repeated or earlier column is refused.
      if (!at || *at < nextColumn) broken = true;
      column = at.value_or(nextColumn);
      type = t != nullptr ? t : "n";
      value.clear();
      inlineText.clear();
      inCell = true;
    }
  };
  walk.end = [&](std::string_view name, const std::string& text) {
    // Only text inside a cell counts. A formula's own f element matches none of the names below,
    // so just its stored value is taken.
    if (!inCell) return;
    if (name == "v") value = text;
    if (name == "t") inlineText += text;
    if (name != "c") return;
    inCell = false;
    SheetCell cell;
    if (type == "s") {
      std::size_t index = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
      // An empty value fails to parse, and so is refused like an index past the end.
      if (error != std::errc() || index >= shared.size()) {
        broken = true;
      } else {
        cell.text = shared[index];
      }
    } else if (type == "inlineStr") {
      cell.text = inlineText;
    } else if (type == "b") {
      cell.text = value == "1" ? "VERDADEIRO" : "FALSO";
    } else if (type == "str" || type == "e") {
      cell.text = value;
    } else {
      cell.text = value;
      // A cell with a style but no value stays an empty text, not a number.
      cell.number = !value.empty();
    }
    std::vector<SheetCell>& cells = table.back().cells;
    // Skipped columns become empty cells: A1 and C1 give three. The test keeps an out-of-order
    // cell from shrinking the row.
    if (cells.size() <= column) cells.resize(column + 1);
    cells[column] = std::move(cell);
    nextColumn = column + 1;
  };
  Walk(*sheet, walk);
  if (broken) throw kNotWorkbook;
  return table;
}

}  // namespace vantiro::cli

#else

namespace vantiro::cli {

const bool kXlsxReadBuiltIn = false;

// Keeps the declared function defined in a build without the libraries, so callers still link and
// get a message that says what to do.
SheetTable ReadXlsxTable(std::string_view) {
  throw Failure("este vantiro foi construído sem a leitura de planilhas xlsx; salve a tabela em "
                "CSV");
}

}  // namespace vantiro::cli

#endif
