#include "view/ChosenFile.h"

#include <gtk/gtk.h>

#include <memory>

namespace vellomy
{

namespace
{

/// The dialog's chooser; null before the toolkit made its window.
GtkFileChooser* ChooserOf(const wxFileDialog& dialog)
{
    GtkWidget* widget = dialog.GetHandle();
    return widget && GTK_IS_FILE_CHOOSER(widget) ? GTK_FILE_CHOOSER(widget) : nullptr;
}

struct FreeGtkString
{
    void operator()(gchar* text) const { g_free(text); }
};

/// While it lives, notes the file that the chooser asks about before it lets the user replace
/// it, as the question is put. GTK asks only where a file stands when the user presses Save.
class OverwriteQuestions
{
public:
    explicit OverwriteQuestions(GtkFileChooser* chooser) : m_chooser(chooser)
    {
        if (m_chooser)
            m_handler = g_signal_connect(m_chooser, "confirm-overwrite",
                                         G_CALLBACK(&OverwriteQuestions::Asking), this);
    }
    ~OverwriteQuestions()
    {
        if (m_handler)
            g_signal_handler_disconnect(m_chooser, m_handler);
    }
    OverwriteQuestions(const OverwriteQuestions&) = delete;
    OverwriteQuestions& operator=(const OverwriteQuestions&) = delete;

    /// What the user agreed to replace at `chosen`: the file the last question showed, where it
    /// was about `chosen`; else nothing.
    SaveChoice At(const FilePath& chosen) const
    {
        return m_asked.Path() == chosen ? m_asked : SaveChoice::Unasked(chosen);
    }

private:
    static GtkFileChooserConfirmation Asking(GtkFileChooser* chooser, gpointer self)
    {
        const std::unique_ptr<gchar, FreeGtkString> name(gtk_file_chooser_get_filename(chooser));
        static_cast<OverwriteQuestions*>(self)->m_asked =
            name ? SaveChoice::Asked(FilePath(name.get())) : SaveChoice();
        return GTK_FILE_CHOOSER_CONFIRMATION_CONFIRM; // GTK puts its own question
    }

    GtkFileChooser* m_chooser;
    gulong m_handler = 0;
    SaveChoice m_asked;
};

} // namespace

FilePath ChosenFile::Ask(wxFileDialog& dialog)
{
    if (dialog.ShowModal() != wxID_OK)
        return FilePath();
    return Of(dialog);
}

SaveChoice ChosenFile::AskToSave(wxFileDialog& dialog)
{
    const OverwriteQuestions questions(ChooserOf(dialog));
    if (dialog.ShowModal() != wxID_OK)
        return SaveChoice();
    const FilePath chosen = Of(dialog);
    return chosen.empty() ? SaveChoice() : questions.At(chosen);
}

FilePath ChosenFile::Of(const wxFileDialog& dialog)
{
    GtkFileChooser* chooser = ChooserOf(dialog);
    if (!chooser)
        return FilePath();
    const std::unique_ptr<gchar, FreeGtkString> name(gtk_file_chooser_get_filename(chooser));
    return name ? FilePath(name.get()) : FilePath();
}

void ChosenFile::SetFolder(wxFileDialog& dialog, const FilePath& folder)
{
    if (GtkFileChooser* chooser = ChooserOf(dialog); chooser && !folder.empty())
        gtk_file_chooser_set_current_folder(chooser, folder.c_str());
}

void ChosenFile::SetChoice(wxFileDialog& dialog, const FilePath& path)
{
    GtkFileChooser* chooser = ChooserOf(dialog);
    if (!chooser || path.empty())
        return;
    if (path.Exists())
    {
        gtk_file_chooser_set_filename(chooser, path.c_str());
        return;
    }
    gtk_file_chooser_set_current_folder(chooser, path.Folder().c_str());
    if (gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE)
        gtk_file_chooser_set_current_name(chooser, path.NameInWords().utf8_str());
}

} // namespace vellomy
