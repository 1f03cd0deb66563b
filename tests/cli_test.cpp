#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "tests/bmp_builder.h"
#include "tests/gif_builder.h"
#include "tests/png_builder.h"
#include "tests/temp_dir.h"

namespace brindlewick::cli {
namespace {

using test::Rgb24Bmp;
using test::TempDir;
using test::WriteBytes;

struct RunResult {
  int status;
  std::string out, err;
};

// `terminalWidth` 0: standard error is no terminal.
RunResult Convert(const std::vector<std::string>& args, std::size_t terminalWidth = 0) {
  std::ostringstream out, err;
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const int status = RunConverter(argv, out, err, terminalWidth);
  return {status, out.str(), err.str()};
}

// An 8 x 2 picture: a black left half on the top row, a black right half below.
std::vector<uint8_t> HalvesPicture() {
  return Rgb24Bmp(8, 2, [](int x, int y) { return (y == 0) == (x < 4) ? 0u : 0xFFFFFFu; });
}

TEST(CommandLine, ConvertsEveryFileAndShowsTheResult) {
  TempDir dir;
  WriteBytes(dir / "a.bmp", HalvesPicture());
  WriteBytes(dir / "b.bmp", HalvesPicture());
  const RunResult run = Convert({dir / "a.bmp", dir / "b.bmp"});
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.err, "");
  const RunResult show = Convert({"--show", dir / "b.86s"});
  EXPECT_EQ(show.status, kExitOk);
  EXPECT_EQ(show.out, "b: 8 x 2\n####....\n....####\n");
}

TEST(CommandLine, ConvertsPngAndGifAndRefusesADamagedOneKeepingItsEarlierSprite) {
  TempDir dir;
  WriteBytes(dir / "ship.png", test::BuildPng({}));
  WriteBytes(dir / "logo.gif", test::BuildGif({}));
  std::vector<uint8_t> damaged = test::BuildPng({});
  damaged[damaged.size() - 1] ^= 1;  // IEND's checksum
  WriteBytes(dir / "bad.png", damaged);
  WriteBytes(dir / "bad.86s", {'o', 'l', 'd'});
  const RunResult run = Convert({dir / "ship.png", dir / "bad.png", dir / "logo.gif"});
  EXPECT_EQ(run.status, kExitSomeFailed);
  EXPECT_EQ(run.err, "brindlewick-convert: " + (dir / "bad.png") + ": the PNG file is damaged: the IEND chunk's checksum is wrong\n");
  EXPECT_EQ(Convert({"--show", dir / "ship.86s", dir / "logo.86s"}).out, "ship: 8 x 1\n#.......\nlogo: 8 x 1\n#.......\n");
  EXPECT_EQ(test::ReadBytes(dir / "bad.86s"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST(CommandLine, ReportsEachFailureAndGoesOn) {
  TempDir dir;
  WriteBytes(dir / "big.bmp", Rgb24Bmp(129, 3, [](int, int) { return 0u; }));
  WriteBytes(dir / "junk.bmp", {'n', 'o', 'p', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  WriteBytes(dir / "good.bmp", HalvesPicture());
  const RunResult run = Convert({dir / "big.bmp", dir / "missing.bmp", dir / "junk.bmp", dir / "good.bmp"});
  EXPECT_EQ(run.status, kExitSomeFailed);
  EXPECT_EQ(run.err, "brindlewick-convert: " + (dir / "big.bmp") + ": the picture is 129 x 3 pixels, larger than 128 x 64 pixels\n" +
                         "brindlewick-convert: " + (dir / "missing.bmp") + ": Cannot open file " + (dir / "missing.bmp") + "\n" +
                         "brindlewick-convert: " + (dir / "junk.bmp") + ": Bitmap image is not valid\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "good.86s"));
  EXPECT_FALSE(std::filesystem::exists(dir / "big.86s"));
}

#ifndef _WIN32  // names Windows cannot hold
// The bytes of `text` that a terminal would act on, once every `allowed` sequence and line end
// is taken out.
std::string ControlBytes(std::string text, const std::string& allowed) {
  for (std::size_t at; (at = text.find(allowed)) != std::string::npos;) text.erase(at, allowed.size());
  std::erase_if(text, [](char c) { return c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F); });
  return text;
}

TEST(CommandLine, NamesWithControlBytesAreQuotedAndEachFailureIsOneLine) {
  TempDir dir;
  const std::string missing = dir / "a\nb\rbrindlewick-convert: done\033]0;title\a.bmp";
  const std::string shown = dir / "\033[2J.bmp";
  WriteBytes(shown, HalvesPicture());
  WriteBytes(dir / "\xC2\x9B" "x.bmp", {'n', 'o'});
  const RunResult run = Convert({missing, shown, dir / "\xC2\x9B" "x.bmp"});
  EXPECT_EQ(run.status, kExitSomeFailed);
  const std::string quotedDir = dir.path().string();  // the temporary folder's name is printable
  EXPECT_EQ(run.err, "brindlewick-convert: '" + quotedDir + "/a'$'\\n''b'$'\\r''brindlewick-convert: done'$'\\033'']0;title'$'\\a''.bmp': Cannot open file '" +
                         quotedDir + "/a'$'\\n''b'$'\\r''brindlewick-convert: done'$'\\033'']0;title'$'\\a''.bmp'\n" +
                         "brindlewick-convert: '" + quotedDir + "/'$'\\302\\233''x.bmp': Stream read error\n");
  const RunResult show = Convert({"--show", dir / "\033[2J.86s"});
  EXPECT_EQ(show.status, kExitOk) << show.err;
  EXPECT_EQ(show.out.substr(0, show.out.find('\n')), "''$'\\033''[2J': 8 x 2");
  const RunResult terminal = Convert({missing, shown}, 80);
  EXPECT_EQ(ControlBytes(terminal.err, "\r\033[K"), "") << "only the progress line's own sequences";
}
#endif

TEST(CommandLine, ShowRefusesFilesThatAreNotSprites) {
  TempDir dir;
  WriteBytes(dir / "pic.bmp", HalvesPicture());
  const RunResult run = Convert({"--show", dir / "pic.bmp"});
  EXPECT_EQ(run.status, kExitSomeFailed);
  EXPECT_EQ(run.err, "brindlewick-convert: " + (dir / "pic.bmp") + ": Not a TI-86 string sprite file: the TI-86 signature is missing\n");
}

// Reads pictures as usual, but fails on the ones named "throws..." with an exception the
// conversion never raises itself, as a fault in a library underneath could.
class SurprisingFileSystem : public FileSystem {
 public:
  std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
    if (path.find("throws-std") != std::string::npos) throw std::length_error("vector::_M_default_append");
    if (path.find("throws-other") != std::string::npos) throw 42;
    return FileSystem::OpenForReading(path);
  }
};

TEST(CommandLine, AnUnexpectedExceptionFailsOnlyItsFile) {
  TempDir dir;
  WriteBytes(dir / "good.bmp", HalvesPicture());
  SurprisingFileSystem fs;
  std::ostringstream out, err;
  const std::string first = dir / "throws-std.bmp", second = dir / "throws-other.bmp", good = dir / "good.bmp";
  const std::vector<const char*> argv = {first.c_str(), second.c_str(), good.c_str()};
  EXPECT_EQ(RunConverter(argv, out, err, 0, fs), kExitSomeFailed);
  EXPECT_EQ(err.str(), "brindlewick-convert: " + first + ": vector::_M_default_append\n" +
                           "brindlewick-convert: " + second + ": Unknown error\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "good.86s"));
}

TEST(CommandLine, UsageErrorsExitWithTwo) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--bogus", "a.bmp"}, {"-x"}, {"--show"},
                                                 {"--show=yes", "a.86s"}, {"-hx"}}) {
    const RunResult run = Convert(args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_NE(run.err.find("Try 'brindlewick-convert --help'"), std::string::npos);
    EXPECT_EQ(run.out, "");
  }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
  const RunResult help = Convert({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  EXPECT_EQ(help.out.rfind("Usage: brindlewick-convert", 0), 0u);
  const RunResult version = Convert({"--version"});
  EXPECT_EQ(version.status, kExitOk);
  EXPECT_EQ(version.out, std::string("brindlewick-convert ") + BRINDLEWICK_VERSION + "\n");
}

TEST(CommandLine, OutputThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  WriteBytes(dir / "a.bmp", HalvesPicture());
  ASSERT_EQ(Convert({dir / "a.bmp"}).status, kExitOk);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--version"}, {"--show", dir / "a.86s"}}) {
    SCOPED_TRACE(args.front());
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);  // as a full disk or a closed pipe leaves standard output
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    EXPECT_EQ(RunConverter(argv, out, err, 0), kExitSomeFailed);
    EXPECT_EQ(err.str(), "brindlewick-convert: cannot write the output\n");
  }
}

TEST(CommandLine, DoubleDashMakesTheNextArgumentsFiles) {
  TempDir dir;
  WriteBytes(dir / "-dash.bmp", HalvesPicture());
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const RunResult run = Convert({"--", "-dash.bmp"});
  std::filesystem::current_path(previous);
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "-dash.86s"));
}

TEST(CommandLine, ProgressOnlyOnATerminal) {
  TempDir dir;
  WriteBytes(dir / "a.bmp", HalvesPicture());
  WriteBytes(dir / "b.bmp", HalvesPicture());
  EXPECT_EQ(Convert({dir / "a.bmp", dir / "b.bmp"}, 0).err, "");
  const RunResult terminal = Convert({dir / "a.bmp", dir / "b.bmp"}, 200);
  EXPECT_NE(terminal.err.find("[2/2] " + (dir / "b.bmp")), std::string::npos);
  EXPECT_EQ(terminal.err.substr(terminal.err.size() - 4), "\r\033[K") << "the progress line is cleared at the end";
  EXPECT_EQ(Convert({"--show", dir / "a.86s", dir / "b.86s"}, 200).err, "") << "no progress among the sprites";
}

// A line that reaches the terminal's last column wraps, and "\r\033[K" then clears only its
// second half: each progress line must stay within the width less one column.
TEST(CommandLine, ProgressLineFitsANarrowTerminal) {
  TempDir dir;
  std::vector<std::string> files;
  for (const char* name : {"a-long-name-for-a-picture-of-a-ship.bmp", "b.bmp"}) {
    files.push_back(dir / name);
    WriteBytes(files.back(), HalvesPicture());
  }
  for (const std::size_t width : {std::size_t{30}, std::size_t{12}, std::size_t{1}}) {
    SCOPED_TRACE(width);
    const RunResult run = Convert(files, width);
    EXPECT_EQ(run.status, kExitOk);
    std::string lines = run.err;
    for (std::size_t at; (at = lines.find("\r\033[K")) != std::string::npos;) lines.replace(at, 4, "\n");
    std::istringstream shown(lines);
    for (std::string line; std::getline(shown, line);) EXPECT_LT(line.size(), width) << line;
    if (width == 30) {
      EXPECT_NE(run.err.find("...a-ship.bmp\r"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
}  // namespace brindlewick::cli
