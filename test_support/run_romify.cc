#include "test_support/run_romify.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
[[noreturn]] void exec_program(const char* path, char** argv, Stdout out, Stderr err, int in_pipe,
                               int out_pipe, int err_pipe) {
  std::signal(SIGPIPE, SIG_DFL);  // the test itself ignores it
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
  dup2(in_pipe, STDIN_FILENO);
  if (err == Stderr::kDevFull) {
    dup2(open("/dev/full", O_WRONLY), STDERR_FILENO);
  } else {
    dup2(err_pipe, STDERR_FILENO);
  }
  execv(path, argv);
  _exit(127);
}

// Writes the input and reads both output pipes to their ends at once, so
// that no pipe can fill up and stall the program or the test. The input
// pipe does not block, and its end is closed once all is written or the
// program has stopped reading.
void drain(int in_fd, const std::string& input, int out_fd, int err_fd, std::string& out,
           std::string& err) {
  pollfd fds[3] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}, {in_fd, POLLOUT, 0}};
  std::string* sinks[2] = {&out, &err};
  std::size_t written = 0;
  int open_fds = 3;
  char buffer[1 << 16];
  while (open_fds > 0) {
    if (fds[2].fd >= 0 && written == input.size()) {
      close(fds[2].fd);
      fds[2].fd = -1;
      --open_fds;
      continue;
    }
    check(poll(fds, 3, -1) >= 0, "poll");
    if (fds[2].fd >= 0 && fds[2].revents != 0) {
      const ssize_t n =
          write(fds[2].fd, input.data() + written, std::min(input.size() - written, sizeof buffer));
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 && errno != EAGAIN) written = input.size();  // EPIPE: the program is done
    }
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
  return run_program(ROMIFY_BINARY, args, "", out);
}

Outcome run_program(const std::string& path, const std::vector<std::string>& args,
                    const std::string& input, Stdout out, Stderr err) {
  std::vector<char*> argv;
  std::string name = path.substr(path.rfind('/') + 1);
  argv.push_back(name.data());
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // A program that stops reading early must not end the test.
  std::signal(SIGPIPE, SIG_IGN);
  int in_pipe[2];
  int out_pipe[2];
  int err_pipe[2];
  check(pipe(in_pipe) == 0 && pipe(out_pipe) == 0 && pipe(err_pipe) == 0, "pipe");
  check(fcntl(in_pipe[1], F_SETFL, O_NONBLOCK) == 0, "fcntl");
  const pid_t child = fork();
  check(child >= 0, "fork");
  if (child == 0) {
    close(in_pipe[1]);
    close(out_pipe[0]);
    close(err_pipe[0]);
    exec_program(path.c_str(), argv.data(), out, err, in_pipe[0], out_pipe[1], err_pipe[1]);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);

  Outcome outcome{"", "", -1};
  drain(in_pipe[1], input, out_pipe[0], err_pipe[0], outcome.out, outcome.err);
  int status = 0;
  check(waitpid(child, &status, 0) == child, "waitpid");
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

}  // namespace romify::test_support
