// Whether standard output is a terminal, asked of the descriptor itself: a pseudo-terminal is
// one, a pipe is not.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include "cli/terminal.h"

namespace brindlewick::cli {
namespace {

// StandardOutputIsTerminal() with standard output pointed at `fd` for the call alone.
bool IsTerminalWithStdoutAt(int fd) {
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  dup2(fd, STDOUT_FILENO);
  const bool terminal = StandardOutputIsTerminal();
  dup2(saved, STDOUT_FILENO);
  close(saved);
  return terminal;
}

TEST(Terminal, StandardOutputIsATerminalOnlyWhenItIsOne) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);

  EXPECT_TRUE(IsTerminalWithStdoutAt(slave));
  EXPECT_FALSE(IsTerminalWithStdoutAt(pipeEnds[1]));

  for (int fd : {slave, master, pipeEnds[0], pipeEnds[1]}) close(fd);
}

}  // namespace
}  // namespace brindlewick::cli
