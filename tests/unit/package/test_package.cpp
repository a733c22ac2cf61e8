// What a user sees of the installation: every program's --version, the rule velvox prints for
// distributions without the package, and the .deb itself (its control fields, scripts and files).
#include "common/BuildInfo.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Result of one shell command: its exit code and everything it wrote to standard output.
struct CommandRun
{
    // -1 is left when popen fails or when the command does not exit normally, for example when a
    // signal kills it.
    int status = -1;
    std::string out;
};

// Runs a shell command and collects its standard output.
CommandRun RunCommand(const std::string& command)
{
    CommandRun run;
    // popen runs the command through the shell and captures only standard output; callers add 2>&1
    // where they need error text too.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t n = 0;
    // Reads in 4096-byte chunks until end of file, so output of any length is kept whole.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    // pclose waits for the command to finish; its raw status is decoded with the wait macros.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single quotes make the shell pass a path with spaces as one argument.
std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// Binary mode keeps the bytes unchanged for exact comparisons; a missing file yields an empty
// string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct VersionCase
{
    const char* name;
    const char* program;
};

class ProgramVersion : public testing::TestWithParam<VersionCase>
{
};

TEST_P(ProgramVersion, PrintsTheProjectVersionAndExits)
{
    // Standard input comes from /dev/null so a program cannot sit waiting for input.
    const CommandRun run = RunCommand(Quoted(GetParam().program) + " --version </dev/null");
    EXPECT_EQ(run.status, 0);
    // The whole output must be exactly the name, one space, the version and a newline.
    EXPECT_EQ(run.out, std::string(GetParam().name) + " " + vlxbuild::kVersion + "\n");
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, ProgramVersion,
    testing::Values(VersionCase {"velvox", VELVOX_BIN}, VersionCase {"velvoxctl", VELVOXCTL_BIN},
        VersionCase {"velvox-boxsim", BOXSIM_BIN}),
    [](const testing::TestParamInfo<VersionCase>& program) {
        // Test names may hold only letters, digits and underscores, so velvox-boxsim becomes
        // velvox_boxsim.
        std::string name = program.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST(UdevRule, VelvoxPrintsTheRuleFileItInstalls)
{
    const CommandRun run = RunCommand(Quoted(VELVOX_BIN) + " --print-udev-rules </dev/null");
    EXPECT_EQ(run.status, 0);
    // What the program prints must match the rules file byte for byte.
    EXPECT_EQ(run.out, ReadFile(UDEV_RULES_FILE));
    // The seat's access list is applied by 73-seat-late.rules: a tag added later is never seen.
    EXPECT_NE(run.out.find("TAG+=\"uaccess\""), std::string::npos);
    EXPECT_NE(run.out.find("ATTRS{idVendor}==\"2b53\", ATTRS{idProduct}==\"0016\""), std::string::npos);
    // stoi reads the leading digits of the rule name, for example 70 from a name like
    // 70-velvox.rules, which must sort before 73.
    EXPECT_LT(std::stoi(vlxbuild::kUdevRuleName), 73);
}

std::string Field(const std::string& name)
{
    CommandRun run = RunCommand("dpkg-deb -f " + Quoted(DEB_FILE) + " " + name);
    // dpkg-deb ends the field with a newline; it is stripped so fields compare as plain strings.
    if (!run.out.empty() && run.out.back() == '\n')
        run.out.pop_back();
    return run.out;
}

TEST(DebianPackage, ControlFields)
{
    EXPECT_EQ(Field("Package"), "velvox");
    EXPECT_EQ(Field("Version"), vlxbuild::kVersion);
    EXPECT_EQ(Field("Section"), "sound");
    // The newline is added back because the architecture printed by dpkg is compared without
    // stripping.
    EXPECT_EQ(Field("Architecture") + "\n", RunCommand("dpkg --print-architecture").out);
    // The project maintains the package, not a person.
    EXPECT_EQ(Field("Maintainer").rfind("The Velvox project <", 0), 0u) << Field("Maintainer");
    const std::string depends = Field("Depends");
    EXPECT_NE(depends.find("udev"), std::string::npos) << depends;
    // From dpkg-shlibdeps: the libraries the programs link.
    for (const char* library : {"libc6", "libqt6widgets6", "libhidapi-hidraw0", "libudev1", "libicu"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from " << depends;
}

TEST(DebianPackage, MaintainerScriptsNeverFailAndHaveStrictPermissions)
{
    // Lists the control archive in tar's long format, where each line begins with the permission
    // string.
    const CommandRun listing = RunCommand("dpkg-deb --ctrl-tarfile " + Quoted(DEB_FILE) + " | tar -tvf -");
    ASSERT_EQ(listing.status, 0);
    for (const char* script : {"./postinst", "./postrm"}) {
        const size_t at = listing.out.find(script);
        ASSERT_NE(at, std::string::npos) << listing.out;
        // The line start is the character after the preceding newline; with no newline, npos + 1
        // wraps to 0, the start of the listing.
        const size_t line = listing.out.rfind('\n', at) + 1;
        // The first ten characters of the line are the file's mode.
        EXPECT_EQ(listing.out.compare(line, 10, "-rwxr-xr-x"), 0) << listing.out;
    }
    const size_t control = listing.out.find("./control");
    ASSERT_NE(control, std::string::npos);
    EXPECT_EQ(listing.out.compare(listing.out.rfind('\n', control) + 1, 10, "-rw-r--r--"), 0) << listing.out;

    TempDir dir;
    // dpkg-deb -e unpacks the control files, including the maintainer scripts, into the temporary
    // folder.
    ASSERT_EQ(RunCommand("dpkg-deb -e " + Quoted(DEB_FILE) + " " + Quoted(dir.path().string())).status, 0);
    for (const char* script : {"postinst", "postrm"}) {
        const std::string text = ReadFile((dir.path() / script).string());
        EXPECT_NE(text.find("udevadm control --reload-rules"), std::string::npos) << script;
        EXPECT_NE(text.find("udevadm trigger --subsystem-match=hidraw"), std::string::npos) << script;
        // Without udevadm (a container) the script must still succeed: run it with an empty PATH.
        const std::string argument = std::string(script) == "postinst" ? "configure" : "remove";
        // With PATH set to a folder that does not exist, udevadm cannot be found; running the
        // script through /bin/sh makes its own mode bits irrelevant.
        const CommandRun run = RunCommand("env PATH=/nonexistent /bin/sh "
            + Quoted((dir.path() / script).string()) + " " + argument + " </dev/null");
        EXPECT_EQ(run.status, 0) << script;
    }
}

class PackageFile : public testing::TestWithParam<const char*>
{
protected:
    static const std::string& Listing()
    {
        // A function-local static lists the package once and shares that listing among all
        // instances of the parameterized test.
        static const std::string listing = RunCommand("dpkg-deb -c " + Quoted(DEB_FILE)).out;
        return listing;
    }
};

TEST_P(PackageFile, IsInThePackage)
{
    // The leading " ./" and trailing newline match whole entries only, so usr/bin/velvox is not
    // found inside usr/bin/velvox-boxsim.
    EXPECT_NE(Listing().find(std::string(" ./") + GetParam() + "\n"), std::string::npos)
        << GetParam() << " missing from\n"
        << Listing();
}

INSTANTIATE_TEST_SUITE_P(Contents, PackageFile,
    testing::Values("usr/bin/velvox", "usr/bin/velvoxctl", "usr/bin/velvox-boxsim",
        "usr/share/applications/velvox.desktop", "usr/share/icons/hicolor/scalable/apps/velvox.svg",
        "usr/share/icons/hicolor/16x16/apps/velvox.png", "usr/share/icons/hicolor/22x22/apps/velvox.png",
        "usr/share/icons/hicolor/24x24/apps/velvox.png", "usr/share/icons/hicolor/32x32/apps/velvox.png",
        "usr/share/icons/hicolor/48x48/apps/velvox.png", "usr/share/icons/hicolor/64x64/apps/velvox.png",
        "usr/share/icons/hicolor/128x128/apps/velvox.png", "usr/share/icons/hicolor/256x256/apps/velvox.png",
        "usr/share/icons/hicolor/512x512/apps/velvox.png",
        "usr/share/metainfo/io.github.velvox.Velvox.metainfo.xml", "usr/share/man/man1/velvox.1",
        "usr/share/man/man1/velvoxctl.1", "usr/share/man/man1/velvox-boxsim.1",
        "usr/share/bash-completion/completions/velvoxctl", "usr/lib/udev/rules.d/70-velvox.rules"));

TEST(DebianPackage, InstalledRuleIsTheOneVelvoxPrints)
{
    TempDir dir;
    // dpkg-deb -x unpacks the installed files rather than the control files.
    ASSERT_EQ(RunCommand("dpkg-deb -x " + Quoted(DEB_FILE) + " " + Quoted(dir.path().string())).status, 0);
    // The installed file must equal the rule text built into the program.
    EXPECT_EQ(ReadFile((dir.path() / "usr/lib/udev/rules.d/70-velvox.rules").string()), vlxbuild::kUdevRules);
    // The packed program (stripped) answers like the built one.
    const CommandRun run
        = RunCommand(Quoted((dir.path() / "usr/bin/velvox").string()) + " --version </dev/null");
    EXPECT_EQ(run.out, std::string("velvox ") + vlxbuild::kVersion + "\n");
}

TEST(DebianPackage, MetainfoIsValid)
{
    // command -v exits nonzero when the tool is absent, and the test is then skipped rather than
    // failed.
    if (RunCommand("command -v appstreamcli").status != 0)
        GTEST_SKIP() << "appstreamcli is not installed: the metainfo is not validated";
    TempDir dir;
    ASSERT_EQ(RunCommand("dpkg-deb -x " + Quoted(DEB_FILE) + " " + Quoted(dir.path().string())).status, 0);
    const std::string file
        = (dir.path() / "usr/share/metainfo/io.github.velvox.Velvox.metainfo.xml").string();
    // --no-net keeps validation offline, and 2>&1 puts the validator's messages into the failure
    // output.
    const CommandRun run = RunCommand("appstreamcli validate --no-net --explain " + Quoted(file) + " 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("<screenshot"), std::string::npos);
    // The metainfo must carry a release entry for the version being built.
    EXPECT_NE(text.find(std::string("<release version=\"") + vlxbuild::kVersion + "\""), std::string::npos);
}

} // namespace
