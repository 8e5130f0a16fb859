// The files the desktop reads about each program: the launchers, metainfo
// and manual pages pass their validators without a word, and every one of
// them, the bundle's Info.plist included, names the same application id.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handles/glib_handles.h"
#include "program_run.h"

namespace {

struct Program {
  const char* id;
  const char* command;
  const char* bundle;
};

const Program kPrograms[] = {
    {"org.caromble.Caromble", "caromble", "Caromble.app"},
    {"org.caromble.CarombleClassic", "caromble-classic", "CarombleClassic.app"},
};

const std::string kDesktop = CAROMBLE_SOURCE_DIR "/desktop/";
const std::string kShare = CAROMBLE_BINARY_DIR "/share/";

// The tool's verdict on `file`: its exit status and everything it printed.
ProgramRun Check(const std::vector<std::string>& tool, const std::string& file) {
  std::vector<std::string> args(tool.begin() + 1, tool.end());
  args.push_back(file);
  return RunProgram(tool[0], {}, args);
}

std::string ReadFile(const std::string& path) {
  GlibString text;
  if (!g_file_get_contents(path.c_str(), out(text), nullptr, nullptr)) return {};
  return text.get();
}

TEST(DesktopFiles, TheValidatorsFindNothingToSay) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.id);
    ProgramRun launcher = Check({"/usr/bin/desktop-file-validate"}, kDesktop + p.id + ".desktop");
    EXPECT_EQ(launcher.status, 0);
    EXPECT_EQ(launcher.out + launcher.err, "");

    ProgramRun metainfo = Check({"/usr/bin/appstreamcli", "validate", "--no-net"},
                                kShare + "metainfo/" + p.id + ".metainfo.xml");
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;
    // Only the pedantic note that ids had better be lower case: the id is
    // the bundle's, in the reverse-DNS case the desktop files share.
    EXPECT_NE(metainfo.out.find("Validation was successful: pedantic: 1"), std::string::npos)
        << metainfo.out;

    ProgramRun page = Check({"/usr/bin/groff", "-ww", "-z", "-man"},
                            kShare + "man/man6/" + p.command + ".6");
    EXPECT_EQ(page.status, 0);
    EXPECT_EQ(page.out + page.err, "");
  }
}

TEST(DesktopFiles, EveryFileNamesTheBundlesApplicationId) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.id);
    const std::string id = p.id;
    const std::string launcher = ReadFile(kDesktop + id + ".desktop");
    EXPECT_NE(launcher.find("\nExec=" + std::string(p.command) + "\n"), std::string::npos);
    EXPECT_NE(launcher.find("\nIcon=" + id + "\n"), std::string::npos);
    EXPECT_NE(launcher.find("\nStartupWMClass=" + id + "\n"), std::string::npos);
    EXPECT_NE(launcher.find("\nCategories=Game;ArcadeGame;\n"), std::string::npos);

    const std::string metainfo = ReadFile(kShare + "metainfo/" + id + ".metainfo.xml");
    EXPECT_NE(metainfo.find("<id>" + id + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + id + ".desktop</launchable>"),
              std::string::npos);
    EXPECT_NE(metainfo.find("<release version=\"" CAROMBLE_VERSION "\""), std::string::npos);

    const std::string plist = ReadFile(std::string(CAROMBLE_BINARY_DIR "/lib/caromble/") + p.bundle +
                                       "/Contents/Info.plist");
    EXPECT_NE(plist.find("<string>" + id + "</string>"), std::string::npos);
    EXPECT_NE(plist.find("<string>" + id + ".png</string>"), std::string::npos);
    EXPECT_NE(plist.find("<string>" CAROMBLE_VERSION "</string>"), std::string::npos);
    EXPECT_TRUE(g_file_test((kDesktop + "icons/" + id + ".svg").c_str(), G_FILE_TEST_EXISTS));
  }
}

// The game is played with the pointer alone, so the metainfo names that
// one control; naming none would let software centres assume the keyboard.
TEST(DesktopFiles, TheMetainfoClaimsThePointerAlone) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.id);
    const std::string metainfo = ReadFile(kShare + "metainfo/" + p.id + ".metainfo.xml");
    EXPECT_NE(metainfo.find("<supports>\n    <control>pointing</control>\n  </supports>"),
              std::string::npos);
    std::size_t controls = 0;
    for (std::size_t at = metainfo.find("<control>"); at != std::string::npos;
         at = metainfo.find("<control>", at + 1)) {
      ++controls;
    }
    EXPECT_EQ(controls, 1u);
  }
}

}  // namespace
