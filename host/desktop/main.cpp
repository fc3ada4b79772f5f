/*
 * Reads the command line, checks the options and the script, then opens the host and runs the
 * application to its end. What can go wrong with the arguments or the script's text is found in
 * main before play opens a host, so such errors cost no window. play owns the host, the script's
 * runner and the application, and its order of making and destroying them matters. Each way out
 * returns an exit status, with messages for people going to standard error.
 */
#include "ApplicationFactory.h"
#include "AutomationScript.h"
#include "CommandLine.h"
#include "DemoApplication.h"
#include "DesktopHost.h"
#include "DesktopServices.h"
#include "ExitStatus.h"
#include "ScriptRunner.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

int badCommandLine(const std::string& message) {
    std::cerr << "lumora: " << message << "\nTry 'lumora --help'.\n";
    return EXIT_BAD_COMMAND_LINE;
}

// Gives the file's bytes as they are, with no change of line ends. An empty file gives an empty
// text, which differs from the nothing returned for a file that cannot be opened.
std::optional<std::string> readFile(const std::string& path) {
    // A folder opens like a file and reads as nothing.
    std::error_code failed;
    if (std::filesystem::is_directory(path, failed)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Checks what can be checked before a window opens; an empty text when all is well.
std::string problemWith(const HostOptions& options) {
    if (options.headless && options.scriptFile.empty()) {
        return "--headless needs --script FILE";
    }
    std::error_code failed;
    // No folder given is fine and passes. The error code keeps is_directory from throwing; a path
    // that cannot be looked at then counts as not a folder.
    if (!options.resourceDirectory.empty() &&
        !std::filesystem::is_directory(options.resourceDirectory, failed)) {
        return "--resources: '" + options.resourceDirectory + "' is not a folder";
    }
    return "";
}

// Said on standard error and, where a person sees the screen, in a message box.
void reportMissingLibrary(const std::string& reason, bool headless) {
    std::cerr << "lumora: cannot start: " << reason << "\n";
    if (!headless) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lumora Loop cannot start", reason.c_str(),
                                 nullptr);
    }
}

int play(const HostOptions& options, std::vector<ScriptCommand> commands, bool scripted) {
    std::string error;
    std::unique_ptr<DesktopHost> host = DesktopHost::open(options, error);
    if (host == nullptr) {
        std::cerr << "lumora: " << error << "\n";
        return EXIT_CANNOT_START;
    }
    // The runner keeps a reference to the host, so it is declared after it and destroyed before
    // it. It is made without a script too, and then simply not passed to run.
    ScriptRunner runner(std::move(commands), *host, std::cout);
    // Installed before createApplication, so the services are there from the application's first
    // step; the demo goes without them.
    if (!options.demo) {
        installDesktopServices({options.facebookIdentityFile, options.interstitials});
    }
    std::unique_ptr<engine::Application> application =
        options.demo ? std::make_unique<DemoApplication>() : createApplication(options);
    const int status = host->run(*application, scripted ? &runner : nullptr);
    // Destroyed by hand, not at the end of the function, so that the application is gone before
    // the services are uninstalled and while the host still lives.
    application.reset();
    uninstallDesktopServices();
    // Only these statuses get a message here; any other goes back to the caller without a word.
    if (status == EXIT_SCRIPT_FAILED) {
        std::cerr << "lumora: " << options.scriptFile << ": " << runner.getError() << "\n";
    } else if (status == EXIT_MISSING_LIBRARY) {
        reportMissingLibrary(host->getMissingLibrary(), options.headless);
    } else if (status == EXIT_CANNOT_START) {
        std::cerr << "lumora: the application did not start\n";
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandLine::Action::ShowHelp:
        std::cout << usageText("lumora");
        return EXIT_DONE;
    case CommandLine::Action::ShowVersion:
        std::cout << versionText();
        return EXIT_DONE;
    case CommandLine::Action::Fail:
        return badCommandLine(line.error);
    case CommandLine::Action::Run:
        break;
    }
    const HostOptions& options = line.options;
    // For example `--headless` without a script ends here with the hint to try the help, as a
    // wrong flag does.
    if (const std::string problem = problemWith(options); !problem.empty()) {
        return badCommandLine(problem);
    }
    ParsedScript script;
    if (!options.scriptFile.empty()) {
        const std::optional<std::string> text = readFile(options.scriptFile);
        if (!text) {
            std::cerr << "lumora: cannot read the script '" << options.scriptFile << "'\n";
            return EXIT_SCRIPT_FAILED;
        }
        // The frame's size goes in with the text, and the first error found stops the program
        // before any command has run.
        script = parseAutomationScript(*text, options.width, options.height);
        if (!script.error.empty()) {
            std::cerr << "lumora: " << options.scriptFile << ": " << script.error << "\n";
            return EXIT_SCRIPT_FAILED;
        }
    }
    // Whether the run is scripted follows from the file being named, not from the commands, so a
    // script without any commands still gets its runner.
    return play(options, std::move(script.commands), !options.scriptFile.empty());
}
