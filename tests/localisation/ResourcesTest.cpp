/*
 * Checks how resource names become files below a root folder and how that root is found. Folder
 * names turn to lower case while the last part keeps its case, and a failed read returns nullopt
 * instead of throwing.
 */
#include "localisation/Resources.h"

#include <fstream>

#include "LocalisationFixture.h"

namespace jelly {
namespace {

class ResourcesTest : public test::TempFolderTest {
 protected:
  ResourcesTest() {
    std::filesystem::create_directories(folder_ / "root" / "lang");
    std::ofstream(folder_ / "root" / "lang" / "ENG.xml") << "<r/>";
    // Lies beside the root, so "../secret" points at a real file and a nullopt there means
    // refusal, not absence.
    std::ofstream(folder_ / "secret.xml") << "outside";
  }
};

TEST_F(ResourcesTest, NamesMapToLowerCaseFolders) {
  EXPECT_EQ(Resources::FileOf("Lang/ENG", ".xml"), "lang/ENG.xml");
  EXPECT_EQ(Resources::FileOf("AudioEvents/Ui/Click", ".json"), "audioevents/ui/Click.json");
  EXPECT_EQ(Resources::FileOf("Top", ".xml"), "Top.xml");
}

TEST_F(ResourcesTest, ReadsInsideTheRootOnly) {
  const Resources resources(folder_ / "root");
  EXPECT_EQ(resources.ReadText("Lang/ENG", ".xml", log_), "<r/>");
  // Has to come before the failing reads, which log errors of their own.
  EXPECT_FALSE(Logged(LogLevel::Error));

  EXPECT_EQ(resources.ReadText("../secret", ".xml", log_), std::nullopt);
  EXPECT_EQ(resources.ReadText("Lang/CAT", ".xml", log_), std::nullopt);
  EXPECT_TRUE(test::Mentions(log_, LogLevel::Error, "Missing resource Lang/CAT (lang/CAT.xml)"));
}

TEST_F(ResourcesTest, WithoutARootEveryReadFails) {
  const Resources none;
  EXPECT_EQ(none.root(), std::nullopt);
  EXPECT_EQ(none.ReadText("Lang/ENG", ".xml", log_), std::nullopt);
  EXPECT_TRUE(Logged(LogLevel::Error));
}

TEST_F(ResourcesTest, EnvironmentOverridesTheDefaultRoot) {
  const std::string chosen = (folder_ / "root").string();
  const auto locate = [&](const char* value) {
    // The lookup function is passed in, so the process environment stays untouched. An empty value
    // counts as unset. The default folder is never created, which weakly_canonical accepts.
    return Resources::Locate(folder_ / "default", [&](const char* name) {
      return std::string_view(name) == Resources::kEnvironment ? value : nullptr;
    });
  };
  EXPECT_EQ(locate(chosen.c_str()).root(), std::filesystem::weakly_canonical(folder_ / "root"));
  EXPECT_EQ(locate("").root(), std::filesystem::weakly_canonical(folder_ / "default"));
  EXPECT_EQ(locate(nullptr).root(), std::filesystem::weakly_canonical(folder_ / "default"));
}

}  // namespace
}  // namespace jelly
