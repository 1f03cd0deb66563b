#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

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

RunResult Convert(const std::vector<std::string>& args, bool terminal = false) {
  std::ostringstream out, err;
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const int status = RunConverter(argv, out, err, terminal);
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

TEST(CommandLine, ShowRefusesFilesThatAreNotSprites) {
  TempDir dir;
  WriteBytes(dir / "pic.bmp", HalvesPicture());
  const RunResult run = Convert({"--show", dir / "pic.bmp"});
  EXPECT_EQ(run.status, kExitSomeFailed);
  EXPECT_EQ(run.err, "brindlewick-convert: " + (dir / "pic.bmp") + ": Not a TI-86 string sprite file: the TI-86 signature is missing\n");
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
    EXPECT_EQ(RunConverter(argv, out, err, false), kExitSomeFailed);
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
  EXPECT_EQ(Convert({dir / "a.bmp", dir / "b.bmp"}, false).err, "");
  const RunResult terminal = Convert({dir / "a.bmp", dir / "b.bmp"}, true);
  EXPECT_NE(terminal.err.find("[2/2] " + (dir / "b.bmp")), std::string::npos);
  EXPECT_EQ(terminal.err.substr(terminal.err.size() - 4), "\r\033[K") << "the progress line is cleared at the end";
  EXPECT_EQ(Convert({"--show", dir / "a.86s", dir / "b.86s"}, true).err, "") << "no progress among the sprites";
}

}  // namespace
}  // namespace brindlewick::cli
