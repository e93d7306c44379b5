#include "app/RangePrinter.h"

#include "app/GtkWidgetSearch.h"
#include "app/PagesAsked.h"
#include "view/MessageBox.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <vector>

namespace vellomy
{
namespace
{

/// While it lives, every GTK print operation that begins printing (the one the toolkit runs for
/// this print) is given the whole page count after the toolkit has given its own, and counts the
/// pages it draws. The toolkit of this version gives GTK the length of the range chosen as the
/// page count, and GTK prints only the pages of the range below that count: 3-5 of 12 printed
/// page 3 alone, and 10-12 nothing at all. GTK takes the count anew in its pagination step,
/// which comes after the toolkit's.
class WholePageCount
{
public:
    explicit WholePageCount(int pages)
        : m_pages(pages), m_class(g_type_class_ref(GTK_TYPE_PRINT_OPERATION)),
          m_beginPrint(g_signal_lookup("begin-print", GTK_TYPE_PRINT_OPERATION)),
          m_hook(
              g_signal_add_emission_hook(m_beginPrint, 0, &WholePageCount::OnBegin, this, nullptr))
    {
    }

    ~WholePageCount()
    {
        g_signal_remove_emission_hook(m_beginPrint, m_hook);
        for (GObject* operation : m_operations)
        {
            g_signal_handlers_disconnect_by_data(operation, this);
            g_object_unref(operation);
        }
        g_type_class_unref(m_class);
    }

    WholePageCount(const WholePageCount&) = delete;
    WholePageCount& operator=(const WholePageCount&) = delete;

    /// Whether printing began: the print dialog was answered.
    bool Began() const { return !m_operations.empty(); }
    int PagesDrawn() const { return m_drawn; }
    /// The page ranges chosen in the dialog; none when it chose every page.
    const std::vector<PagesAsked::Range>& Asked() const { return m_asked; }

private:
    static gboolean OnBegin(GSignalInvocationHint*, guint, const GValue* values, gpointer self)
    {
        auto* counting = static_cast<WholePageCount*>(self);
        GObject* operation = G_OBJECT(g_value_get_object(&values[0]));
        counting->m_operations.push_back(G_OBJECT(g_object_ref(operation)));
        counting->NoteRanges(GTK_PRINT_OPERATION(operation));
        g_signal_connect(operation, "paginate", G_CALLBACK(&WholePageCount::OnPaginate), self);
        g_signal_connect(operation, "draw-page", G_CALLBACK(&WholePageCount::OnDrawPage), self);
        return TRUE; // the hook stays until this object goes
    }

    void NoteRanges(GtkPrintOperation* operation)
    {
        GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation);
        if (!settings || gtk_print_settings_get_print_pages(settings) != GTK_PRINT_PAGES_RANGES)
            return;
        gint count = 0;
        GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
        // GTK counts pages from 0, and an end of -1 runs to the last page.
        for (gint i = 0; i < count; ++i)
            m_asked.push_back(
                PagesAsked::Range{ranges[i].start + 1, ranges[i].end < 0 ? 0 : ranges[i].end + 1});
        g_free(ranges);
    }

    static gboolean OnPaginate(GtkPrintOperation* operation, GtkPrintContext*, gpointer self)
    {
        gtk_print_operation_set_n_pages(operation, static_cast<WholePageCount*>(self)->m_pages);
        return TRUE; // counted
    }

    static void OnDrawPage(GtkPrintOperation*, GtkPrintContext*, gint, gpointer self)
    {
        ++static_cast<WholePageCount*>(self)->m_drawn;
    }

    int m_pages;
    gpointer m_class;
    guint m_beginPrint;
    gulong m_hook;
    std::vector<GObject*> m_operations;
    int m_drawn = 0;
    std::vector<PagesAsked::Range> m_asked;
};

/// While it lives, a range typed backwards into GTK's print dialog ("5-3") is turned round
/// ("3-5") when the dialog is answered, before GTK reads the field: GTK reads "5-3" as page 5
/// alone, which is not what was asked for.
class RangesInOrder
{
public:
    RangesInOrder()
        : m_class(g_type_class_ref(GTK_TYPE_DIALOG)),
          m_response(g_signal_lookup("response", GTK_TYPE_DIALOG)),
          m_hook(g_signal_add_emission_hook(m_response, 0, &RangesInOrder::OnResponse, nullptr,
                                            nullptr))
    {
    }

    ~RangesInOrder()
    {
        g_signal_remove_emission_hook(m_response, m_hook);
        g_type_class_unref(m_class);
    }

    RangesInOrder(const RangesInOrder&) = delete;
    RangesInOrder& operator=(const RangesInOrder&) = delete;

private:
    // Runs before the dialog's own handlers, which read the field.
    static gboolean OnResponse(GSignalInvocationHint*, guint, const GValue* values, gpointer)
    {
        GObject* dialog = G_OBJECT(g_value_get_object(&values[0]));
        const gint response = g_value_get_int(&values[1]);
        if (GTK_IS_PRINT_UNIX_DIALOG(dialog) &&
            (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_APPLY))
            if (GtkWidget* field = FindNamedGtkWidget(GTK_WIDGET(dialog), "page_range_entry"))
                if (GTK_IS_ENTRY(field))
                {
                    const wxString typed = wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(field)));
                    const wxString ordered = PagesAsked::InOrder(typed);
                    if (ordered != typed)
                        gtk_entry_set_text(GTK_ENTRY(field), ordered.utf8_str());
                }
        return TRUE; // the hook stays until this object goes
    }

    gpointer m_class;
    guint m_response;
    gulong m_hook;
};

} // namespace

bool RangePrinter::Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout,
                         bool prompt)
{
    int firstPage = 0, lastPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&firstPage, &lastPage, &from, &to);
    wxPrinter printer(&data);
    RangesInOrder inOrder;
    WholePageCount counting(lastPage);
    printer.Print(parent, &printout, prompt);
    if (!counting.Began())
        return false;
    const wxString message = counting.PagesDrawn() == 0
                                 ? PagesAsked::NothingPrintedMessage(lastPage)
                                 : PagesAsked(counting.Asked(), lastPage).NotPrintedMessage();
    if (!message.empty())
        MessageBox::Show(message, "Print", wxOK | wxCENTRE, parent);
    return counting.PagesDrawn() > 0;
}

} // namespace vellomy
