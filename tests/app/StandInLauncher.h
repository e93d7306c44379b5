#pragma once
// A stand-in for the desktop's browser launcher, alone on PATH for the test's lifetime: it notes
// the arguments it was given, then ends as a real launcher does on a desktop with or without a
// browser, or runs on as one that runs the browser itself.
#include "LocalHttpServer.h"
#include "MainFrameFixture.h"
#include "app/WebBrowser.h"
#include "support/ChildProcessWatch.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include <fstream>

namespace vellomy::test
{

class StandInLauncher
{
public:
    enum class Ends
    {
        /// There is no launcher on PATH.
        Missing,
        /// It ends with status 3, as the launcher does when no browser is set up.
        Failing,
        /// It ends with status 0, as the launcher does once a browser took the address.
        Opening,
        /// It runs on until the test ends.
        Hanging
    };

    explicit StandInLauncher(Ends ends) : m_ends(ends)
    {
        // No launcher of the system to be found, nor a user's choice of a browser.
        m_environment.Set("PATH", m_folder.Path());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "BROWSER"})
            m_environment.Set(name, m_folder.Path());
        if (ends == Ends::Missing)
            return;
        const char* end = ends == Ends::Failing   ? "exit 3"
                          : ends == Ends::Opening ? "exit 0"
                                                  : "exec /bin/sleep 120";
        const wxString script = m_folder.File(WebBrowser::Launcher);
        // What it was asked is written aside and renamed, so that the test never sees the file
        // before it holds all of it (PATH holds only this folder, hence /bin/mv).
        std::ofstream out(script.fn_str());
        out << "#!/bin/sh\n"
            << "echo $$ > '" << PidFile() << "'\n"
            << "printf '%s\\n' \"$#\" \"$@\" > '" << AskedFile() << ".part'\n"
            << "/bin/mv '" << AskedFile() << ".part' '" << AskedFile() << "'\n"
            << end << "\n";
        out.close();
        EXPECT_TRUE(wxFileName(script).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_EXECUTE));
    }

    ~StandInLauncher()
    {
        // A hanging one is ended by its id; the program took it for the browser. The shell wrote
        // the id with a line end.
        long pid = 0;
        if (m_ends == Ends::Hanging && Read(PidFile()).Trim().ToLong(&pid) && pid > 0)
            ChildProcessWatch::End(static_cast<pid_t>(pid));
    }

    StandInLauncher(const StandInLauncher&) = delete;
    StandInLauncher& operator=(const StandInLauncher&) = delete;

    /// The launcher ran since the test began or the last Forget.
    bool Ran() const { return wxFileExists(AskedFile()); }
    /// What it was given: the number of arguments, then each on a line of its own.
    wxString Asked() const { return Read(AskedFile()); }
    void Forget() const
    {
        if (Ran())
            wxRemoveFile(AskedFile());
    }

private:
    wxString PidFile() const { return m_folder.File("pid"); }
    wxString AskedFile() const { return m_folder.File("asked"); }

    static wxString Read(const wxString& path)
    {
        wxString text;
        wxFFile file;
        if (wxFileExists(path) && file.Open(path))
            file.ReadAll(&text);
        return text;
    }

    Ends m_ends;
    TempFolder m_folder;
    ScopedEnvironment m_environment;
};

} // namespace vellomy::test
