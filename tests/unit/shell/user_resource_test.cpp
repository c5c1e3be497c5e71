// The settings folder is created whole, whatever part of it is missing.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/user_resource.h"

namespace {

// True only when the path exists and is a directory; stat follows symbolic links.
bool is_dir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class UserResource : public ::testing::Test {
 protected:
  // The org and app names must be set before al_init; they become the last two folders of the
  // settings path.
  static void SetUpTestSuite() {
    al_set_org_name("Brackwyn");
    al_set_app_name("Ivrel");
    ASSERT_TRUE(al_init());
  }
  void SetUp() override {
    char pattern[] = "/tmp/ivrel-user-XXXXXX";
    root_ = mkdtemp(pattern);
    // The environment values are copied into strings because later setenv calls may invalidate the
    // returned pointers.
    saved_home_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    saved_xdg_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  }
  void TearDown() override {
    setenv("HOME", saved_home_.c_str(), 1);
    if (saved_xdg_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", saved_xdg_.c_str(), 1);
    std::filesystem::remove_all(root_);
  }
  std::string root_, saved_home_, saved_xdg_;
};

// With XDG_CONFIG_HOME unset the folder goes under HOME/.config, which doesn't exist yet. When it
// is set to a path two levels deep that doesn't exist, every level is created. The returned path
// names the file inside that folder.
TEST_F(UserResource, CreatesEveryMissingFolder) {
  struct Case {
    const char* name;
    const char* xdg;  // below root_; nullptr = unset, HOME = root_/home
    const char* settings_dir;
  };
  const Case cases[] = {
      {"new account without ~/.config", nullptr, "home/.config/Brackwyn/Ivrel"},
      {"XDG_CONFIG_HOME missing, two levels deep", "a/b", "a/b/Brackwyn/Ivrel"},
  };
  for (const Case& c : cases) {
    setenv("HOME", (root_ + "/home").c_str(), 1);
    std::filesystem::create_directory(root_ + "/home");
    if (c.xdg)
      setenv("XDG_CONFIG_HOME", (root_ + "/" + c.xdg).c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    const std::string dir = root_ + "/" + c.settings_dir;
    EXPECT_EQ(getUserResource("config.txt"), dir + "/config.txt") << c.name;
    EXPECT_TRUE(is_dir(dir)) << c.name;
  }
}

// A regular file in the way, as the target or as a parent, makes make_dirs fail. A new nested path
// succeeds, and calling again on the now existing path still succeeds.
TEST_F(UserResource, MakeDirsFailsWhereAFileIsInTheWay) {
  std::ofstream(root_ + "/file") << "x";
  EXPECT_FALSE(make_dirs(root_ + "/file/sub"));
  EXPECT_FALSE(make_dirs(root_ + "/file"));
  EXPECT_TRUE(make_dirs(root_ + "/x/y/z"));
  EXPECT_TRUE(make_dirs(root_ + "/x/y/z"));
}

}  // namespace
