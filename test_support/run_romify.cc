#include "test_support/run_romify.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace romify::test_support {
namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::perror(what);
    std::abort();
  }
}

// In the child: points standard output where the test wants it, then runs
// the program.
[[noreturn]] void exec_romify(char** argv, Stdout out, int out_pipe, int err_pipe) {
  switch (out) {
    case Stdout::kCaptured:
      dup2(out_pipe, STDOUT_FILENO);
      break;
    case Stdout::kDevFull:
      dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
      break;
    case Stdout::kClosedPipe: {
      int unread[2];
      if (pipe(unread) == 0) {
        close(unread[0]);
        dup2(unread[1], STDOUT_FILENO);
      }
      std::signal(SIGPIPE, SIG_IGN);  // inherited across exec
      break;
    }
  }
  dup2(err_pipe, STDERR_FILENO);
  execv(ROMIFY_BINARY, argv);
  _exit(127);
}

// Reads both pipes to their ends at once, so that neither can fill up and
// stall the program.
void drain(int out_fd, int err_fd, std::string& out, std::string& err) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open_fds = 2;
  char buffer[1 << 16];
  while (open_fds > 0) {
    check(poll(fds, 2, -1) >= 0, "poll");
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
}

// One word in single quotes, or in $'...' with escapes where it holds bytes
// that a terminal would not show.
std::string quoted(const std::string& word) {
  const bool printable = std::all_of(word.begin(), word.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
  if (printable) {
    std::string text = "'";
    for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
  }
  std::string text = "$'";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      text += '\\';
      text += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      text += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      text += escape;
    }
  }
  return text + "'";
}

}  // namespace

std::string command_line(const std::vector<std::string>& args) {
  std::string text = "romify";
  for (const std::string& arg : args) {
    text += ' ';
    text += quoted(arg);
  }
  return text;
}

Outcome run_romify(const std::vector<std::string>& args, Stdout out) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("romify"));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  int out_pipe[2];
  int err_pipe[2];
  check(pipe(out_pipe) == 0 && pipe(err_pipe) == 0, "pipe");
  const pid_t child = fork();
  check(child >= 0, "fork");
  if (child == 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    exec_romify(argv.data(), out, out_pipe[1], err_pipe[1]);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);

  Outcome outcome{"", "", -1};
  drain(out_pipe[0], err_pipe[0], outcome.out, outcome.err);
  int status = 0;
  check(waitpid(child, &status, 0) == child, "waitpid");
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

}  // namespace romify::test_support
