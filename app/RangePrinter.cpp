#include "app/RangePrinter.h"

#include "app/GtkWidgetSearch.h"
#include "app/PagesAsked.h"
#include "view/MessageBox.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <optional>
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
    /// The sheets that "Only print" let through, as the dialog was answered.
    GtkPageSet Sheets() const { return m_sheets; }

private:
    static gboolean OnBegin(GSignalInvocationHint*, guint, const GValue* values, gpointer self)
    {
        auto* counting = static_cast<WholePageCount*>(self);
        GObject* operation = G_OBJECT(g_value_get_object(&values[0]));
        counting->m_operations.push_back(G_OBJECT(g_object_ref(operation)));
        g_signal_connect(operation, "paginate", G_CALLBACK(&WholePageCount::OnPaginate), self);
        g_signal_connect(operation, "draw-page", G_CALLBACK(&WholePageCount::OnDrawPage), self);
        return TRUE; // the hook stays until this object goes
    }

    static gboolean OnPaginate(GtkPrintOperation* operation, GtkPrintContext*, gpointer self)
    {
        auto* counting = static_cast<WholePageCount*>(self);
        gtk_print_operation_set_n_pages(operation, counting->m_pages);
        if (GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation))
            counting->m_sheets = gtk_print_settings_get_page_set(settings);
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
    GtkPageSet m_sheets = GTK_PAGE_SET_ALL;
};

/// What the user is told when printing began and no page was drawn.
wxString NoPageDrawnMessage(GtkPageSet sheets)
{
    if (sheets == GTK_PAGE_SET_ALL)
        return "Nothing was printed: the printer took no page. Check the printer chosen in the "
               "print dialog, then print again.";
    return wxString::Format("Nothing was printed: the sheet filter \"Only print: %s\" left no "
                            "sheet of the pages chosen. Choose \"All sheets\" under \"Only "
                            "print\" on the Page Setup tab, or choose more pages.",
                            sheets == GTK_PAGE_SET_EVEN ? "Even sheets" : "Odd sheets");
}

/// While it lives, the Pages field of GTK's print dialog is read here when the dialog is answered,
/// before GTK reads it: GTK reads "1,,3" as pages 1, 1 and 3, "0" and "x" as page 1, "1-x" as
/// every page and "5-3" as page 5 alone. The field is written back as the pages of the document
/// it names, each once and in order; a field that names none turns the answer into Cancel, so
/// that printing does not begin.
class PagesField
{
public:
    explicit PagesField(int pages)
        : m_pages(pages), m_class(g_type_class_ref(GTK_TYPE_DIALOG)),
          m_response(g_signal_lookup("response", GTK_TYPE_DIALOG)),
          m_hook(g_signal_add_emission_hook(m_response, 0, &PagesField::OnResponse, this, nullptr))
    {
    }

    ~PagesField()
    {
        g_signal_remove_emission_hook(m_response, m_hook);
        g_type_class_unref(m_class);
    }

    PagesField(const PagesField&) = delete;
    PagesField& operator=(const PagesField&) = delete;

    /// What the Pages field asked for when the dialog was last answered with it chosen; null
    /// when it was not.
    const PagesAsked* Asked() const { return m_asked ? &*m_asked : nullptr; }

private:
    // Runs before the dialog's own handlers, which read the field and the answer.
    static gboolean OnResponse(GSignalInvocationHint*, guint, const GValue* values, gpointer self)
    {
        GObject* dialog = G_OBJECT(g_value_get_object(&values[0]));
        const gint response = g_value_get_int(&values[1]);
        if (GTK_IS_PRINT_UNIX_DIALOG(dialog) &&
            (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_APPLY) &&
            !static_cast<PagesField*>(self)->Read(GTK_WIDGET(dialog)))
            // The handlers that follow, GTK's own among them, take the answer from here.
            g_value_set_int(const_cast<GValue*>(&values[1]), GTK_RESPONSE_CANCEL);
        return TRUE; // the hook stays until this object goes
    }

    /// Reads the field when it is chosen and writes back what GTK is to print; false when it
    /// names no page of the document.
    bool Read(GtkWidget* dialog)
    {
        m_asked.reset();
        GtkWidget* chosen = FindNamedGtkWidget(dialog, "page_range_radio");
        GtkWidget* field = FindNamedGtkWidget(dialog, "page_range_entry");
        if (!chosen || !GTK_IS_TOGGLE_BUTTON(chosen) ||
            !gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(chosen)) || !field ||
            !GTK_IS_ENTRY(field))
            return true;
        m_asked =
            PagesAsked::Read(wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(field))), m_pages);
        gtk_entry_set_text(GTK_ENTRY(field), m_asked->Field().utf8_str());
        return m_asked->AsksForAPage();
    }

    int m_pages;
    gpointer m_class;
    guint m_response;
    gulong m_hook;
    std::optional<PagesAsked> m_asked;
};

} // namespace

bool RangePrinter::Print(wxWindow* parent, wxPrintDialogData& data, wxPrintout& printout,
                         bool prompt)
{
    int firstPage = 0, lastPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&firstPage, &lastPage, &from, &to);
    wxPrinter printer(&data);
    PagesField field(lastPage);
    WholePageCount counting(lastPage);
    printer.Print(parent, &printout, prompt);
    const PagesAsked* asked = field.Asked();
    wxString message;
    if (!counting.Began())
        message = asked && !asked->AsksForAPage() ? asked->NothingToPrintMessage() : wxString();
    else if (counting.PagesDrawn() == 0)
    {
        message = NoPageDrawnMessage(counting.Sheets());
        const wxString notPrinted = asked ? asked->NotPrintedMessage() : wxString();
        if (!notPrinted.empty())
            message += "\n\n" + notPrinted;
    }
    else if (asked)
        message = asked->NotPrintedMessage();
    if (!message.empty())
        MessageBox::Show(message, "Print", wxOK | wxCENTRE, parent);
    return counting.PagesDrawn() > 0;
}

} // namespace vellomy
