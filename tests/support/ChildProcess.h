#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace testsupport {

// A program run as a child process with pipes on its standard input, output and error, the way a person
// or another program runs it. It is killed (SIGKILL) if it still runs when this goes, and after 60 s.
class ChildProcess {
  public:
    // env entries "NAME=value" are added; "NAME=" removes NAME.
    ChildProcess(std::string binary, std::vector<std::string> args, std::vector<std::string> env = {}) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
            std::abort();
        _pid = fork();
        if (_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                close(fd);
            for (const std::string& e : env) {
                const auto eq = e.find('=');
                if (eq + 1 == e.size())
                    unsetenv(e.substr(0, eq).c_str());
                else
                    setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
            }
            alarm(60);  // survives exec: a program that never ends is killed instead of hanging the test
            std::vector<char*> argv;
            args.insert(args.begin(), binary);
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        _in = in[1];
        _out = out[0];
        _err = err[0];
    }
    ~ChildProcess() {
        CloseInput();
        close(_out);
        close(_err);
        if (_pid > 0 && !_reaped) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }

    void Write(const std::string& text) {
        const ssize_t written = write(_in, text.data(), text.size());
        EXPECT_EQ(written, static_cast<ssize_t>(text.size()));
    }
    void CloseInput() {
        if (_in >= 0)
            close(_in);
        _in = -1;
    }
    // One line of standard output, waiting at most timeoutMs; empty on timeout or end of output.
    std::string ReadLine(int timeoutMs = 20000) {
        while (true) {
            if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return line;
            }
            pollfd p{_out, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0)
                return {};
            char chunk[4096];
            ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0)
                return {};
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    std::string ReadAll(int fd) {
        std::string all;
        char chunk[4096];
        ssize_t n;
        while ((n = read(fd, chunk, sizeof chunk)) > 0)
            all.append(chunk, static_cast<std::size_t>(n));
        return all;
    }
    // Kills it at once (SIGKILL) and reaps it.
    void Kill() {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _reaped = true;
    }
    // Closes standard input, collects the rest of the output and the exit status.
    int Finish(std::string* out = nullptr, std::string* err = nullptr) {
        CloseInput();
        std::string rest = _buffer + ReadAll(_out);
        std::string errors = ReadAll(_err);
        int status = 0;
        waitpid(_pid, &status, 0);
        _reaped = true;
        if (out)
            *out = rest;
        if (err)
            *err = errors;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t _pid = -1;
    int _in = -1, _out = -1, _err = -1;
    std::string _buffer;
    bool _reaped = false;
};

}  // namespace testsupport
