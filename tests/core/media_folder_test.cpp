// Where tobrin reads a media file from: the run folder's midia/, except where another user's link
// holds the file's name there; then the program's own file of that name, and the experimenter is
// told. The user's own links are followed. Another user's link is made as root (lchown to a user
// number no account has); without root these cases are skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/media_folder.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace vantiro {
namespace {

using testing::WriteBytes;

// The folders midia/ of a program folder and of a folder it runs on.
void MakeMediaFolders(const testing::TempFolder& root) {
  std::filesystem::create_directories(root / "programa/midia");
  std::filesystem::create_directories(root / "pasta/midia");
}

TEST(MediaFolder, ReadsTheRunFoldersFilesInTheirLetterCase) {
  testing::TempFolder root;
  MakeMediaFolders(root);
  WriteBytes(root.Path("programa/midia/fundoa.jpg"), "instalado");
  WriteBytes(root.Path("pasta/midia/FundoA.JPG"), "do laboratorio");
  const Tmediafolder media(root.Path("pasta/"), root.Path("programa/"));
  EXPECT_EQ(media.Path("midia/fundoa.jpg"), root.Path("pasta/midia/FundoA.JPG"));
  // A missing file is asked for where it is missing, so that it is reported there.
  EXPECT_EQ(media.Path("midia/quica.wav"), root.Path("pasta/midia/quica.wav"));
  EXPECT_TRUE(media.Replaced().empty());
  EXPECT_EQ(media.runFolder(), root.Path("pasta/"));
}

#ifndef _WIN32
// A user number that no account and no group has.
uid_t UnusedUserNumber() {
  uid_t uid = 61000;
  while (::getpwuid(uid) != nullptr || ::getgrgid(uid) != nullptr) ++uid;
  return uid;
}

// A program folder with its own media, and a run folder whose midia/ holds, beside a file of its
// own, links of another user's (one leading nowhere, one to a picture of that user's choice, in
// another letter case) and one of the user's own.
class ForeignLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) {
      GTEST_SKIP() << "not run: another user's link is made by giving it to another user "
                      "(lchown), which needs root";
    }
    MakeMediaFolders(root);
    for (const char* name : {"fundoa.jpg", "fundob.jpg", "certoa.wav", "quica.wav"}) {
      WriteBytes(root.Path("programa/midia/") + name, std::string("instalado ") + name);
    }
    WriteBytes(root.Path("escolhido.jpg"), "de outro usuario");
    WriteBytes(root.Path("meu.wav"), "meu som");
    WriteBytes(root.Path("pasta/midia/certoa.wav"), "som do laboratorio");
    std::filesystem::create_symlink(root / "nenhum.jpg", root / "pasta/midia/fundoa.jpg");
    std::filesystem::create_symlink(root / "escolhido.jpg", root / "pasta/midia/FundoB.jpg");
    std::filesystem::create_symlink(root / "meu.wav", root / "pasta/midia/quica.wav");
    const uid_t other = UnusedUserNumber();
    for (const char* name : {"fundoa.jpg", "FundoB.jpg"}) {
      ASSERT_EQ(::lchown(root.Path(std::string("pasta/midia/") + name).c_str(), other, other), 0);
    }
  }

  testing::TempFolder root;
};

TEST_F(ForeignLinks, AreNotReadTheProgramsOwnFileIsInstead) {
  const Tmediafolder media(root.Path("pasta/"), root.Path("programa/"));
  const struct {
    const char* relpath;
    std::string read;
  } cases[] = {
      {"midia/fundoa.jpg", root.Path("programa/midia/fundoa.jpg")},  // leads nowhere
      {"midia/fundob.jpg", root.Path("programa/midia/fundob.jpg")},  // leads to another picture
      {"midia/quica.wav", root.Path("pasta/midia/quica.wav")},       // the user's own link
      {"midia/certoa.wav", root.Path("pasta/midia/certoa.wav")},     // a file of the run folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relpath);
    EXPECT_EQ(media.Path(c.relpath), c.read);
  }
}

TEST_F(ForeignLinks, AreToldOnceEachWithTheFileReadInstead) {
  const Tmediafolder media(root.Path("pasta/"), root.Path("programa/"));
  const std::vector<Treplacedmedia> replaced = media.Replaced();
  ASSERT_EQ(replaced.size(), 2u);
  EXPECT_EQ(ReplacedMediaText(replaced),
            "O arquivo de m\xC3\xAD" "dia " + root.Path("pasta/midia/fundoa.jpg") +
                " \xC3\xA9 um link simb\xC3\xB3lico que pertence a outro usu\xC3\xA1rio e "
                "n\xC3\xA3o \xC3\xA9 lido: em seu lugar \xC3\xA9 usado " +
                root.Path("programa/midia/fundoa.jpg") +
                ".\nO arquivo de m\xC3\xAD" "dia " + root.Path("pasta/midia/FundoB.jpg") +
                " \xC3\xA9 um link simb\xC3\xB3lico que pertence a outro usu\xC3\xA1rio e "
                "n\xC3\xA3o \xC3\xA9 lido: em seu lugar \xC3\xA9 usado " +
                root.Path("programa/midia/fundob.jpg") + ".");
}

// A copy that runs on its own folder has no other media: its folder's entries are its media set,
// read as they are, and nothing is told.
TEST_F(ForeignLinks, OfTheProgramsOwnFolderAreItsMedia) {
  for (const std::string& program :
       {std::string(), root.Path("pasta/"), root.Path("pasta/../pasta/")}) {
    SCOPED_TRACE(program);
    const Tmediafolder media(root.Path("pasta/"), program);
    EXPECT_EQ(media.Path("midia/fundob.jpg"), root.Path("pasta/midia/FundoB.jpg"));
    EXPECT_TRUE(media.Replaced().empty());
  }
}
#endif

}  // namespace
}  // namespace vantiro
