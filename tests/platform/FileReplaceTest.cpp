// The temporary file a replacement writes through: its name stays within a
// file name's limit whatever the target's name, and it is always one of the
// writer's own making (a name something else holds is neither written,
// followed nor removed).
#include <gtest/gtest.h>
#include <kxplatform/FileReplace.h>

#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

size_t Entries(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(FileReplace, ANameOfUpTo255BytesCanBeReplaced) {
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  std::string chinese;
  while (chinese.size() + 3 <= 255) chinese += "名";  // three bytes each
  for (const std::string& name :
       {std::string(255, 'a'), std::string(242, 'b'), std::string(200, 'c') + ".pdf", chinese}) {
    SCOPED_TRACE(name.size());
    const fs::path path = folder / name;
    ASSERT_EQ(kx::WriteNewFile(path, "old"), 0);
    fs::path temporary;
    EXPECT_EQ(kx::ReplaceFileThroughTemporary(path,
                                              [&](const fs::path& t) {
                                                temporary = t;
                                                return kx::WriteNewFile(t, "new");
                                              }),
              0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_LE(temporary.filename().string().size(), 255u);
    EXPECT_EQ(temporary.parent_path(), folder);
    // Cut at a whole character: the name is still UTF-8 text.
    const std::string cut = temporary.filename().string();
    EXPECT_EQ(QString::fromUtf8(cut.data(), static_cast<int>(cut.size())).toUtf8().toStdString(), cut);
    EXPECT_EQ(kx::ReplaceFileContents(path, "again"), 0);
    EXPECT_EQ(Read(path), "again");
    EXPECT_EQ(Entries(folder), 1u) << "no temporary file left";
    fs::remove(path);
  }
}

// A link to the user's own file waits at the temporary's name: the writer
// takes another name and the user's file is not touched; a name taken while
// the writer makes its file (EEXIST) is left to whoever took it.
TEST(FileReplace, ATemporaryNameSomethingElseHoldsIsNeverWrittenNorRemoved) {
  QTemporaryDir dir;
  const fs::path folder = dir.path().toStdString();
  const fs::path target = folder / "out.pdf";
  const fs::path users = folder / "users-own.txt";
  ASSERT_EQ(kx::WriteNewFile(users, "the user's own"), 0);

  fs::path first;
  EXPECT_EQ(kx::ReplaceFileThroughTemporary(target,
                                            [&](const fs::path& t) {
                                              first = t;
                                              return EIO;
                                            }),
            EIO);
  // The next name in turn is a link to the user's file.
  std::string next = first.string();
  const size_t dash = next.rfind('-');
  next = next.substr(0, dash + 1) + std::to_string(std::stoul(next.substr(dash + 1)) + 1);
  fs::create_symlink(users, next);
  fs::path used;
  EXPECT_EQ(kx::ReplaceFileThroughTemporary(target,
                                            [&](const fs::path& t) {
                                              used = t;
                                              return kx::WriteNewFile(t, "new");
                                            }),
            0);
  EXPECT_NE(used, fs::path(next));
  EXPECT_EQ(Read(target), "new");
  EXPECT_TRUE(fs::is_symlink(next));
  EXPECT_EQ(Read(users), "the user's own");

  // Made at the name in between: not removed.
  EXPECT_EQ(kx::ReplaceFileThroughTemporary(target,
                                            [&](const fs::path& t) {
                                              used = t;
                                              fs::create_symlink(users, t);
                                              return kx::WriteNewFile(t, "new");
                                            }),
            EEXIST);
  EXPECT_TRUE(fs::is_symlink(used));
  EXPECT_EQ(Read(users), "the user's own");
  EXPECT_EQ(Read(target), "new");
}

}  // namespace
