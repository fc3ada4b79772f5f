#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// One run of a program with its output caught in files of the directory it runs in.
struct LumoraRun {
    int exitCode = -1;
    // The largest resident set the process reached.
    long peakKilobytes = 0;
    std::string out;
    std::string err;
};

inline std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts the program and returns its process id; `words[0]` is looked up in PATH;
// `environment` is added to the child's.
inline pid_t startProgram(std::vector<std::string> words, const std::string& directory,
                          const std::vector<std::pair<std::string, std::string>>& environment) {
    const std::string outPath = directory + "/stdout.txt";
    const std::string errPath = directory + "/stderr.txt";
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        if (chdir(directory.c_str()) != 0) {
            _exit(126);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Waits for a program `startProgram` started in `directory`.
inline LumoraRun finishProgram(pid_t child, const std::string& directory) {
    const std::string outPath = directory + "/stdout.txt";
    const std::string errPath = directory + "/stderr.txt";
    LumoraRun run;
    int status = 0;
    struct rusage usage = {};
    if (child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        run.peakKilobytes = usage.ru_maxrss;
    }
    run.out = readWholeFile(outPath);
    run.err = readWholeFile(errPath);
    return run;
}

// Runs the program to its end.
inline LumoraRun
runProgram(std::vector<std::string> words, const std::string& directory,
           const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    return finishProgram(startProgram(std::move(words), directory, environment), directory);
}

// The main menu's promotion fetch goes to a closed loopback port, never to the packaged
// deployment address.
inline LumoraRun runLumora(const std::vector<std::string>& arguments,
                           const std::string& directory) {
    std::vector<std::string> words = {LUMORA_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return runProgram(words, directory, {{"LUMORA_PROMOTION_SERVER", "http://127.0.0.1:9"}});
}
