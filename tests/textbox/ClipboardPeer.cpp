// Another program on the same display, for the tests of the clipboard between processes.
//   clipboard_peer read    writes what the clipboard holds: "T" and its text, or "N" for none
//   clipboard_peer offer   owns the clipboard with the text of its input, writes "owned" and gives
//                          the text to whoever asks until it is ended
#include <gtk/gtk.h>

#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{

bool WriteAll(const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t wrote = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

int Read(GtkClipboard* clipboard)
{
    gchar* text = gtk_clipboard_wait_for_text(clipboard);
    const std::string answer = text ? std::string("T") + text : std::string("N");
    g_free(text);
    return WriteAll(answer) ? 0 : 1;
}

int Offer(GtkClipboard* clipboard)
{
    const std::string text{std::istreambuf_iterator<char>(std::cin), {}};
    gtk_clipboard_set_text(clipboard, text.data(), static_cast<gint>(text.size()));
    // The server knows the new owner before anyone is told to ask it.
    gdk_display_sync(gdk_display_get_default());
    if (!WriteAll("owned\n"))
        return 1;
    gtk_main();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!gtk_init_check(&argc, &argv))
        return 2;
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    if (argc == 2 && std::strcmp(argv[1], "read") == 0)
        return Read(clipboard);
    if (argc == 2 && std::strcmp(argv[1], "offer") == 0)
        return Offer(clipboard);
    return 2;
}
