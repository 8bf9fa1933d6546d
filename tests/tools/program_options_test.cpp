#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/files.h"

namespace quellin {
namespace {

struct Ended {
  int code = -1;
  std::string output;
};

// Runs a program built beside the tests to its end, with what it printed.
Ended RunProgram(const std::string& name, const std::vector<std::string>& arguments) {
  const std::string program = BesideProgram(name);
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  const pid_t id = fork();
  if (id == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  Ended ended;
  char buffer[4096];
  for (ssize_t read = 0; (read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) ended.output.append(buffer, read);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(id, &status, 0);
  ended.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ended;
}

// Each numeric option of each program, with a good value and bad ones. A good value is shown taken by the program
// going on to fail at what comes after it, so that no case runs a program for long: the servers are given a
// deployment, and the machines a folder, that are not there.
TEST(ProgramOptions, RefuseMalformedNumbersAndTakeGoodOnes) {
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
    std::string printed;
  };
  const std::vector<Case> cases = {
      {"quellin-slot-sim", {"--bets", "1e6", "7", "/nonexistent"}, "--bets takes a whole number, not \"1e6\""},
      {"quellin-slot-sim", {"--bets", "12x", "7", "/nonexistent"}, "--bets takes a whole number, not \"12x\""},
      {"quellin-slot-sim", {"--level", "1.5", "7", "/nonexistent"}, "--level takes a whole number, not \"1.5\""},
      {"quellin-slot-sim", {"--seed", "0x10", "7", "/nonexistent"}, "--seed takes a whole number, not \"0x10\""},
      {"quellin-slot-sim", {"7.0", "/nonexistent"}, "SLOT takes a whole number, not \"7.0\""},
      // Whole numbers that count no bets, which would tell a return of none.
      {"quellin-slot-sim", {"--bets", "0", "7", "/nonexistent"}, "--bets takes 1 or more, not 0"},
      {"quellin-slot-sim", {"--bets", "-5", "7", "/nonexistent"}, "--bets takes 1 or more, not -5"},
      {"quellin-slot-sim",
       {"--bets", "1000", "--level", "2", "--seed", "-4", "7", "/nonexistent"},
       "cannot read: No such file or directory [/nonexistent/aps7_init.json]"},
      {"quellin-practice",
       {"--seed", "1.5", "--deployment", "/nonexistent.yaml"},
       "--seed takes a whole number, not \"1.5\""},
      {"quellin-practice",
       {"--seed", "12abc", "--deployment", "/nonexistent.yaml"},
       "--seed takes a whole number, not \"12abc\""},
      {"quellin-practice", {"--seed", "-42", "--deployment", "/nonexistent.yaml"}, "/nonexistent.yaml"},
      {"quellin-shots", {"--size", "1600x9e2"}, "--size takes a whole number, not \"9e2\""},
      {"quellin-shots", {"--size", "1600"}, "--size takes WIDTHxHEIGHT, not \"1600\""},
      {"quellin-shots", {"--time", "2s"}, "--time takes a number, not \"2s\""},
      // Numbers that no picture can have, or no end; one taken runs on to find no such address and draws nothing.
      {"quellin-shots", {"--size", "-1600x900", "no/such/address"}, "--size takes sides of 1 or more, not -1600"},
      {"quellin-shots", {"--size", "1600x0", "no/such/address"}, "--size takes sides of 1 or more, not 0"},
      {"quellin-shots", {"--time", "inf", "no/such/address"}, "--time takes 0 seconds or more, not \"inf\""},
      {"quellin-shots", {"--time", "nan", "no/such/address"}, "--time takes 0 seconds or more, not \"nan\""},
      {"quellin-shots", {"--time", "-1", "no/such/address"}, "--time takes 0 seconds or more, not \"-1\""},
      {"quellin-shots", {"--size", "1280x720", "--time", "0.5", "--unknown", "x"}, "Usage: ./dev shots"},
  };
  for (const Case& test : cases) {
    const std::string shown = test.program + " " + fmt::format("{}", fmt::join(test.arguments, " "));
    if (!std::filesystem::exists(BesideProgram(test.program))) {
      ADD_FAILURE() << test.program << " is not built";
      continue;
    }
    const Ended ended = RunProgram(test.program, test.arguments);
    EXPECT_NE(ended.code, 0) << shown;
    EXPECT_NE(ended.output.find(test.printed), std::string::npos) << shown << " printed:\n" << ended.output;
  }
}

}  // namespace
}  // namespace quellin
