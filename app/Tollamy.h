#pragma once
#include "filesafety/FilePath.h"

#include <wx/app.h>

#include <string>
#include <vector>

namespace vellomy
{

class MainFrame;

/// The application object: reads the command line, shows the splash and the
/// main window, and opens the document named on the command line or asks
/// through the start prompt.
class Tollamy : public wxApp
{
public:
    Tollamy() = default;
    /// The application started with `arguments`, the command line as the system
    /// gave it (the program's name first): the toolkit decodes its own copy as
    /// text and drops an argument that is no text in the locale, so the file is
    /// taken from these.
    explicit Tollamy(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {}

    bool OnInit() override;

    /// The command line's one optional parameter, "input file", as a full path
    /// resolved against the working directory; empty without one. `arguments`
    /// are the system's bytes, the program's name first. A faulty command line
    /// does not stop start-up: options, known or not, are passed over (GTK's
    /// own with the value they take), and after "--" every argument is a file
    /// name.
    static FilePath InputPath(const std::vector<std::string>& arguments);

    /// What follows the main window's construction: the window becomes the top
    /// window, maximised and shown; then the input file is opened, or the start
    /// prompt asks what to do.
    static void Start(MainFrame& frame, const FilePath& inputPath);

    /// In a release build a failed toolkit assertion is written to the log
    /// (LogToolkitAssertion) instead of the toolkit's dialog, whose Stop ends the
    /// program; a debug build keeps the dialog. Answers the handler it replaced.
    static wxAssertHandler_t RouteToolkitAssertions();
    /// Writes a failed toolkit assertion to the log as a debug message, which no
    /// dialog shows, and lets the program go on.
    static void LogToolkitAssertion(const wxString& file, int line, const wxString& function,
                                    const wxString& condition, const wxString& message);

private:
    std::vector<std::string> m_arguments;
};

} // namespace vellomy
