// brindlewick-convert -o -: the one FILE's result on standard output.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "tests/support/bmp_builder.h"
#include "tests/support/converter_run.h"
#include "tests/support/temp_dir.h"

namespace brindlewick::cli {
namespace {

using test::ConverterRun;
using test::ReadBytes;
using test::Rgb24Bmp;
using test::RunConvert;
using test::TempDir;
using test::WriteBytes;

// Sixteen by two, so that a sheet of 8 x 1 tiles has four sprites.
std::vector<uint8_t> StripesPicture() {
  return Rgb24Bmp(16, 2, [](int x, int y) { return (x + y) % 3 == 0 ? 0u : 0xFFFFFFu; });
}

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

ConverterRun RunWithTerminalOut(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const int status = RunConverter(argv, out, err, 80, DefaultFileSystem(), true);
  return {status, out.str(), err.str()};
}

struct StdoutCase {
  std::vector<std::string> options;
  const char* input;   // in the test's folder
  const char* output;  // the file the same options write beside it
  bool binary;
};

const StdoutCase kCases[] = {
    {{}, "stripes.bmp", "stripes.86s", true},
    {{"--format=asm"}, "stripes.bmp", "stripes.asm", false},
    {{"--format=hex"}, "stripes.bmp", "stripes.hex", false},
    {{"--format=86i"}, "stripes.bmp", "stripes.86i", true},
    {{"--tile=8x1"}, "stripes.bmp", "stripes.86g", true},
    {{"--tile=8x1", "--format=asm"}, "stripes.bmp", "stripes.asm", false},
    {{"--mask=interleaved"}, "stripes.bmp", "stripes.86s", true},
    {{"--to-png"}, "stripes.86s", "stripes.86s.png", true},
};

// What goes to standard output is the file the same run writes beside the picture, named
// after the picture, and nothing is written beside it then.
TEST(StandardOutput, EachFormIsTheFileWrittenWithoutOutput) {
  for (const StdoutCase& c : kCases) {
    SCOPED_TRACE(c.output);
    TempDir dir;
    WriteBytes(dir / "stripes.bmp", StripesPicture());
    if (std::string(c.input) != "stripes.bmp") {
      ASSERT_EQ(RunConvert({dir / "stripes.bmp"}).status, kExitOk);
    }
    std::vector<std::string> toOut = c.options, beside = c.options;
    toOut.insert(toOut.end(), {"-o", "-", dir / c.input});
    beside.push_back(dir / c.input);

    const ConverterRun run = RunConvert(toOut, true);
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");  // no progress line either
    EXPECT_FALSE(std::filesystem::exists(dir / c.output));
    ASSERT_EQ(RunConvert(beside).status, kExitOk);
    EXPECT_EQ(run.out, Text(ReadBytes(dir / c.output)));

    const ConverterRun terminal = RunWithTerminalOut(toOut);
    if (c.binary) {
      EXPECT_EQ(terminal.status, kExitSomeFailed);
      EXPECT_EQ(terminal.out, "");
      EXPECT_NE(terminal.err.find("not writing a binary"), std::string::npos) << terminal.err;
      EXPECT_EQ(std::count(terminal.err.begin(), terminal.err.end(), '\n'), 1);
    } else {
      EXPECT_EQ(terminal.status, kExitOk) << terminal.err;
      EXPECT_EQ(terminal.out, run.out);
    }
  }
}

TEST(StandardOutput, AFailureWritesNothingThere) {
  TempDir dir;
  WriteBytes(dir / "bad.bmp", {'B', 'M', 1, 2, 3});
  WriteBytes(dir / "wide.bmp", Rgb24Bmp(129, 1, [](int, int) { return 0u; }));
  ASSERT_EQ(RunConvert({"--tile=8x1", dir / "wide.bmp"}).status, kExitSomeFailed);
  WriteBytes(dir / "sheet.bmp", StripesPicture());
  ASSERT_EQ(RunConvert({"--tile=8x1", dir / "sheet.bmp"}).status, kExitOk);
  const std::vector<std::vector<std::string>> failing = {
      {"-o", "-", dir / "bad.bmp"},
      {"--output=-", dir / "wide.bmp"},
      // A group file's sprites are one picture each: they cannot all be one output.
      {"--to-png", "-o", "-", dir / "sheet.86g"},
  };
  for (const std::vector<std::string>& args : failing) {
    const ConverterRun run = RunConvert(args);
    EXPECT_EQ(run.status, kExitSomeFailed) << args.back();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_EQ(RunConvert({"-o", "-", dir / "bad.bmp", dir / "sheet.bmp"}).status, kExitUsage);
}

TEST(StandardOutput, AFileNamedDashIsReachedAsDotSlashDash) {
  TempDir dir;
  WriteBytes(dir / "stripes.bmp", StripesPicture());
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const ConverterRun run = RunConvert({"--format=hex", "-o", "./-", "stripes.bmp"});
  std::filesystem::current_path(before);
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"-", "stripes.bmp"}));
}

}  // namespace
}  // namespace brindlewick::cli
