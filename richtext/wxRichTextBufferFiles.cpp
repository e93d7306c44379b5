// The buffer's shared list of file handlers and its loading and saving through them.
#include "richtext/wxRichTextBuffer.h"
#include "richtext/wxRichTextFileHandler.h"
#include "richtext/wxRichTextPlainTextHandler.h"
#include "richtext/wxRichTextXMLHandler.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>

namespace vellomy
{

namespace
{

// Made on first use, so that no buffer depends on the order of static set-up.
wxRichTextFileHandlerList& Handlers()
{
    static wxRichTextFileHandlerList handlers;
    return handlers;
}

// Takes ownership; a handler whose name is taken is deleted at once.
bool Insert(wxRichTextFileHandler* handler, bool first)
{
    // Ownership starts before the checks, so both failing returns delete the handler. The name
    // lookup ignores case: with "XML" in the list, a handler named "xml" is refused.
    std::unique_ptr<wxRichTextFileHandler> owned(handler);
    if (!owned || wxRichTextBuffer::FindHandler(owned->GetName()))
        return false;
    wxRichTextFileHandlerList& handlers = Handlers();
    // List order decides lookups, since the FindHandler overloads return the first match. A
    // handler put at the front therefore wins over a later one with the same extension or type.
    handlers.insert(first ? handlers.begin() : handlers.end(), std::move(owned));
    return true;
}

} // namespace

const wxRichTextFileHandlerList& wxRichTextBuffer::GetHandlers()
{
    return Handlers();
}

// On false the handler has already been deleted, so the caller must not touch its pointer after
// the call, whatever the result.
bool wxRichTextBuffer::AddHandler(wxRichTextFileHandler* handler)
{
    return Insert(handler, false);
}

bool wxRichTextBuffer::InsertHandler(wxRichTextFileHandler* handler)
{
    return Insert(handler, true);
}

// Erasing the list entry also deletes the handler, which leaves any pointer obtained earlier from
// FindHandler dangling.
bool wxRichTextBuffer::RemoveHandler(const wxString& name)
{
    wxRichTextFileHandlerList& handlers = Handlers();
    const auto found =
        std::find_if(handlers.begin(), handlers.end(),
                     [&](const auto& handler) { return handler->GetName().IsSameAs(name, false); });
    if (found == handlers.end())
        return false;
    handlers.erase(found);
    return true;
}

wxRichTextFileHandler* wxRichTextBuffer::FindHandler(const wxString& name)
{
    for (const auto& handler : Handlers())
        if (handler->GetName().IsSameAs(name, false))
            return handler.get();
    return nullptr;
}

// Type 0 matches any type here, so ("TXT", 0) finds the first handler whose extension is "txt" in
// any case.
wxRichTextFileHandler* wxRichTextBuffer::FindHandler(const wxString& extension, int imageType)
{
    for (const auto& handler : Handlers())
        if (handler->GetExtension().Lower() == extension.Lower() &&
            (imageType == 0 || handler->GetType() == imageType))
            return handler.get();
    return nullptr;
}

wxRichTextFileHandler* wxRichTextBuffer::FindHandler(int imageType)
{
    for (const auto& handler : Handlers())
        if (handler->GetType() == imageType)
            return handler.get();
    return nullptr;
}

// A nonzero type overrides the name: type 2 with "notes.txt" looks only for a handler of type 2.
// Type 0 goes by the extension, which SplitPath gives without its dot, so handlers must report
// theirs without one too.
wxRichTextFileHandler* wxRichTextBuffer::FindHandlerFilenameOrType(const wxString& filename,
                                                                   int imageType)
{
    if (imageType != 0)
        return FindHandler(imageType);
    if (filename.empty())
        return nullptr;
    wxString ext;
    wxFileName::SplitPath(filename, nullptr, nullptr, &ext);
    return FindHandler(ext, 0);
}

// Builds a file dialog filter from the visible handlers that can save or load. For extensions txt
// and xml, combining gives "(*.txt;*.xml)|*.txt;*.xml", a single entry; otherwise each handler
// gets its own entry of description and pattern.
wxString wxRichTextBuffer::GetExtWildcard(bool combine, bool save, wxArrayInt* types)
{
    if (types)
        types->Clear();
    wxString wildcard;
    int count = 0;
    for (const auto& handler : Handlers())
    {
        if (!handler->IsVisible() || !(save ? handler->CanSave() : handler->CanLoad()))
            continue;
        const wxString& ext = handler->GetExtension();
        if (combine)
        {
            if (count > 0)
                wildcard += wxT(";");
            wildcard += wxT("*.") + ext;
        }
        else
        {
            if (count > 0)
                wildcard += wxT("|");
            wildcard +=
                handler->GetName() + wxT(" ") + _("files") + wxT(" (*.") + ext + wxT(")|*.") + ext;
            // Added in step with the entries, so the type at index 1 belongs to the second filter.
            // A combined filter has one entry for several handlers, and the array stays empty.
            if (types)
                types->Add(handler->GetType());
        }
        ++count;
    }
    if (combine)
        wildcard = wxT("(") + wildcard + wxT(")|") + wildcard;
    return wildcard;
}

// Checking by type first makes repeated calls harmless and keeps a handler of type 1 or 2 that was
// registered earlier.
void wxRichTextBuffer::InitStandardHandlers()
{
    if (!FindHandler(1))
        AddHandler(new wxRichTextPlainTextHandler);
    // One XML handler serves every buffer; text boxes need not add their own.
    if (!FindHandler(2))
        AddHandler(new wxRichTextXMLHandler);
}

void wxRichTextBuffer::CleanUpHandlers()
{
    Handlers().clear();
}

// Shared path of the three loading methods, which differ only in the call they pass in. Without a
// handler it returns before the buffer is changed.
bool wxRichTextBuffer::LoadWith(wxRichTextFileHandler* handler,
                                const std::function<bool(wxRichTextFileHandler&)>& load)
{
    if (!handler)
        return false;
    SetDefaultStyle(wxTextAttrEx());
    // Handlers are shared by all buffers, so this buffer's flags must be set before each use;
    // otherwise those of the last buffer would apply.
    handler->SetFlags(GetHandlerFlags());
    const bool ok = load(*handler);
    // The handler builds the new content straight into the tree.
    NoteChange();
    // Reached after a failed load too, because the handler may have altered the tree before giving
    // up.
    Invalidate(RT_RANGE_ALL);
    return ok;
}

bool wxRichTextBuffer::LoadFile(const wxString& filename, int type)
{
    return LoadWith(FindHandlerFilenameOrType(filename, type), [&](wxRichTextFileHandler& handler)
                    { return handler.LoadFile(this, filename); });
}

bool wxRichTextBuffer::SaveFile(const wxString& filename, int type)
{
    wxRichTextFileHandler* handler = FindHandlerFilenameOrType(filename, type);
    if (!handler)
        return false;
    handler->SetFlags(GetHandlerFlags());
    return wxRichTextFileHandler::SaveThroughTemporaryFile(*handler, this, filename);
}

// A stream has no name to fall back on, so the type alone picks the handler. Here 0 is not a
// wildcard: it matches only a handler whose type is 0.
bool wxRichTextBuffer::LoadFile(wxInputStream& stream, int type)
{
    return LoadWith(FindHandler(type), [&](wxRichTextFileHandler& handler)
                    { return handler.DoLoadFile(this, stream); });
}

bool wxRichTextBuffer::LoadBytes(std::string_view bytes, int type)
{
    return LoadWith(FindHandler(type), [&](wxRichTextFileHandler& handler)
                    { return handler.DoLoadBytes(this, bytes); });
}

bool wxRichTextBuffer::SaveFile(wxOutputStream& stream, int type)
{
    wxRichTextFileHandler* handler = FindHandler(type);
    if (!handler)
        return false;
    handler->SetFlags(GetHandlerFlags());
    return handler->DoSaveFile(this, stream);
}

} // namespace vellomy
