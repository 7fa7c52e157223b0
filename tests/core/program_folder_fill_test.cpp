// The user's program folder of the installed programs: made and filled from the installed folder
// on first use, given back only what it lacks later, never written through a link, and never left
// with a copy cut short under a file's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "failure_text.h"
#include "files/program_folder_fill.h"
#include "support/file_size_limit.h"
#include "temp_folder.h"

namespace vantiro {
namespace {

namespace fs = std::filesystem;
using testkit::FailureText;
using testing::ReadBytes;
using testing::WriteBytes;
using Names = std::vector<std::string>;

// An installed folder with two media files and two sample protocols, and a user's folder beside
// it.
class ProgramFolderFill : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "instalado/midia");
    fs::create_directories(root / "instalado/protocolos");
    WriteBytes(root / "instalado/midia/fundoa.jpg", "fundo");
    WriteBytes(root / "instalado/midia/quica.wav", "som");
    WriteBytes(root / "instalado/protocolos/demonstracao.txt", "protocolo 1");
    WriteBytes(root / "instalado/protocolos/exemplo.txt", "protocolo 2");
  }
  std::string Installed() const { return root.Path("instalado"); }
  std::string User() const { return root.Path("Documentos/Vantiro"); }
  fs::path UserPath(const std::string& name) const { return root / ("Documentos/Vantiro/" + name); }

  testing::TempFolder root;
};

TEST_F(ProgramFolderFill, FirstUseMakesTheFolderWithCopiesOfTheInstalledFiles) {
  MakeProgramFolder(Installed(), User());
  EXPECT_EQ(root.Names("Documentos/Vantiro"), (Names{"midia", "protocolos", "registro"}));
  EXPECT_EQ(root.Names("Documentos/Vantiro/registro"), Names{});
  // Nothing but the copies: no hidden file left beside them.
  EXPECT_EQ(root.Names("Documentos/Vantiro/midia"), (Names{"fundoa.jpg", "quica.wav"}));
  EXPECT_EQ(root.Names("Documentos/Vantiro/protocolos"),
            (Names{"demonstracao.txt", "exemplo.txt"}));
  EXPECT_EQ(ReadBytes(UserPath("midia/fundoa.jpg")), "fundo");
  EXPECT_EQ(ReadBytes(UserPath("midia/quica.wav")), "som");
  EXPECT_EQ(ReadBytes(UserPath("protocolos/demonstracao.txt")), "protocolo 1");
  EXPECT_EQ(ReadBytes(UserPath("protocolos/exemplo.txt")), "protocolo 2");
}

TEST_F(ProgramFolderFill, LaterUseGivesBackOnlyWhatIsMissingAndTouchesNothingElse) {
  MakeProgramFolder(Installed(), User());
  WriteBytes(UserPath("protocolos/demonstracao.txt"), "meu protocolo");
  fs::remove(UserPath("protocolos/exemplo.txt"));
  WriteBytes(UserPath("midia/fundoa.jpg"), "minha figura");
  fs::remove(UserPath("midia/quica.wav"));
  WriteBytes(UserPath("registro/Ana12.txt"), "registro");

  MakeProgramFolder(Installed(), User());
  EXPECT_EQ(ReadBytes(UserPath("protocolos/demonstracao.txt")), "meu protocolo");
  EXPECT_FALSE(fs::exists(UserPath("protocolos/exemplo.txt"))) << "a removed sample came back";
  EXPECT_EQ(ReadBytes(UserPath("midia/fundoa.jpg")), "minha figura");
  EXPECT_EQ(ReadBytes(UserPath("midia/quica.wav")), "som");
  EXPECT_EQ(root.Names("Documentos/Vantiro/registro"), Names{"Ana12.txt"});
  EXPECT_EQ(ReadBytes(UserPath("registro/Ana12.txt")), "registro");

  // With protocolos/ gone whole, the samples come back.
  fs::remove_all(UserPath("protocolos"));
  FillProgramFolder(Installed(), User() + "/");
  EXPECT_EQ(root.Names("Documentos/Vantiro/protocolos"),
            (Names{"demonstracao.txt", "exemplo.txt"}));
}

TEST_F(ProgramFolderFill, AFolderNamedByTheUserIsFilledButNeverMade) {
  EXPECT_NE(FailureText([&] { FillProgramFolder(Installed(), root.Path("laboratorio")); }),
            "(no failure)");
  EXPECT_FALSE(fs::exists(root / "laboratorio"));

  fs::create_directory(root / "laboratorio");
  FillProgramFolder(Installed(), root.Path("laboratorio"));
  EXPECT_EQ(root.Names("laboratorio"), (Names{"midia", "protocolos", "registro"}));
  EXPECT_EQ(ReadBytes(root / "laboratorio/midia/quica.wav"), "som");
}

#ifndef _WIN32
// Links are POSIX's: Wine makes none.
// Links planted in the user's folder under the names of the installed files, one to a file of
// the user's, one to a file that does not exist: neither is followed, replaced nor removed.
TEST_F(ProgramFolderFill, PlantedLinksAreLeftAsTheyAreAndNeverWrittenThrough) {
  fs::create_directories(UserPath("midia"));
  fs::create_directories(root / "privado");
  WriteBytes(root / "privado/segredo.txt", "segredo");
  fs::create_symlink(root / "privado/segredo.txt", UserPath("midia/fundoa.jpg"));
  fs::create_symlink(root / "privado/novo.txt", UserPath("midia/quica.wav"));

  MakeProgramFolder(Installed(), User());
  EXPECT_EQ(ReadBytes(root / "privado/segredo.txt"), "segredo");
  EXPECT_FALSE(fs::exists(root / "privado/novo.txt")) << "a copy went through a broken link";
  EXPECT_EQ(root.Names("privado"), Names{"segredo.txt"});
  EXPECT_EQ(fs::read_symlink(UserPath("midia/fundoa.jpg")), root / "privado/segredo.txt");
  EXPECT_EQ(fs::read_symlink(UserPath("midia/quica.wav")), root / "privado/novo.txt");
  EXPECT_EQ(root.Names("Documentos/Vantiro/midia"), (Names{"fundoa.jpg", "quica.wav"}));
}
#endif  // _WIN32

// What stands where a subfolder must be made, and is no folder: the failure names the folder.
TEST_F(ProgramFolderFill, ASubfolderThatCannotBeMadeIsNamed) {
  struct Case {
    const char* label;
    const char* subfolder;
    bool brokenLink;  // a link to nothing, else a plain file
  };
  const std::vector<Case> cases = {
      {"registro, a file", "registro", false},
#ifndef _WIN32  // links are POSIX's
      {"midia, a broken link", "midia", true},
#endif
      {"protocolos, a file", "protocolos", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove_all(root / "Documentos");
    fs::create_directories(UserPath(""));
    if (c.brokenLink) {
      fs::create_symlink(root / "nenhuma", UserPath(c.subfolder));
    } else {
      WriteBytes(UserPath(c.subfolder), "arquivo");
    }
    EXPECT_EQ(FailureText([&] { MakeProgramFolder(Installed(), User()); }),
              "N\xC3\xA3o foi poss\xC3\xADvel criar a pasta " + User() + "/" + c.subfolder);
    EXPECT_FALSE(fs::exists(root / "nenhuma"));
    if (!c.brokenLink) EXPECT_EQ(ReadBytes(UserPath(c.subfolder)), "arquivo");
  }
}

#ifndef _WIN32
// The limit of a file's size that stands for a full disk is POSIX's.
// A copy that the disk cannot hold whole: the failure names it, and neither its name nor a
// hidden file is left; the copies made before it stay.
TEST_F(ProgramFolderFill, ACopyCutShortNeverBearsItsName) {
  WriteBytes(root / "instalado/midia/musica.mid", std::string(5000, 'm'));
  fs::create_directories(UserPath(""));
  {
    const testkit::FileSizeLimit fullDisk(1024);
    EXPECT_EQ(FailureText([&] { FillProgramFolder(Installed(), User()); }),
              "N\xC3\xA3o foi poss\xC3\xADvel copiar " + Installed() + "/midia/musica.mid" +
                  " para a pasta " + User() + "/midia");
  }
  EXPECT_EQ(root.Names("Documentos/Vantiro/midia"), Names{"fundoa.jpg"});
  EXPECT_EQ(ReadBytes(UserPath("midia/fundoa.jpg")), "fundo");

  // The next start, with room on the disk, makes the rest.
  FillProgramFolder(Installed(), User());
  EXPECT_EQ(root.Names("Documentos/Vantiro/midia"),
            (Names{"fundoa.jpg", "musica.mid", "quica.wav"}));
  EXPECT_EQ(ReadBytes(UserPath("midia/musica.mid")), std::string(5000, 'm'));
}
#endif  // _WIN32

}  // namespace
}  // namespace vantiro
