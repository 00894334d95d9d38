// The main of every test binary. CTest runs each test in a process of its own, many at once, so
// every process gets a scratch folder of its own (TempDir() and the temporary directory both
// point into it), removed when the tests end: no two tests ever share a file name. The home folder
// is in it too, so that no test reads another's settings or the developer's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "qbtest.XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    perror("qbtest: cannot make a scratch folder");
    return 1;
  }
  ::setenv("TEST_TMPDIR", (folder + "/").c_str(), 1);
  ::setenv("TMPDIR", folder.c_str(), 1);
  ::setenv("HOME", (folder + "/home").c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
