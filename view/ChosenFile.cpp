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

} // namespace

FilePath ChosenFile::Ask(wxFileDialog& dialog)
{
    if (dialog.ShowModal() != wxID_OK)
        return FilePath();
    return Of(dialog);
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
