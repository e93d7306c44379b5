// Adding, inserting, deleting and copying the paragraphs of a paragraph layout box.
#include "richtext/RichTextStyleFunctions.h"
#include "richtext/wxRichTextImage.h"
#include "richtext/wxRichTextParagraph.h"
#include "richtext/wxRichTextParagraphLayoutBox.h"
#include "richtext/wxRichTextParagraphStyleDefinition.h"
#include "richtext/wxRichTextPlainText.h"
#include "richtext/wxRichTextStyleSheet.h"

namespace vellomy
{

namespace
{

// Puts the fragment into the paragraph at the position, in place, when it is text of one style
// without a paragraph end and the run that holds the position has that style; answers whether it
// did. Splitting the run and joining its parts again after the edit copied its text: a letter
// typed into a run of millions of characters built it anew three times.
bool InsertIntoRun(wxRichTextParagraph& paragraph, long position,
                   wxRichTextParagraphLayoutBox& fragment)
{
    // A partial fragment of one paragraph carries no paragraph end, so it can go inside a run
    // without dividing the paragraph. Every refusal here comes before anything is changed, which
    // leaves the caller free to fall back on PutFragment.
    if (!fragment.GetPartialParagraph() || fragment.GetChildCount() != 1)
        return false;
    auto* source = dynamic_cast<wxRichTextParagraph*>(fragment.GetChild(0));
    if (!source || source->GetChildCount() != 1)
        return false;
    auto* piece = dynamic_cast<wxRichTextPlainText*>(source->GetChild(0));
    auto* run = dynamic_cast<wxRichTextPlainText*>(paragraph.FindObjectAtPosition(position));
    // Runs of one style are joined after every edit: the run with the piece in it is the run
    // that joining them makes.
    if (!piece || !run || piece->GetText().empty() || run->GetText().empty() ||
        !run->CanMerge(piece) || !piece->CanMerge(run) || !run->GetRange().Contains(position))
        return false;
    // The offset counts from the start of the run: with a run at 10..19 and position 13, the piece
    // goes in after 3 characters. Contains, checked above, keeps the offset from being negative;
    // position 20, just after that run, is refused and takes the general way.
    run->InsertText(static_cast<size_t>(position - run->GetRange().GetStart()), *piece);
    return true;
}

} // namespace

// A named paragraph style found in the sheet wins and fills only paraStyle. With no name, no sheet
// or an unknown name, the default style is split into its paragraph and character parts.
void wxRichTextParagraphLayoutBox::GetNewParagraphStyles(wxTextAttrEx& paraStyle,
                                                         wxTextAttrEx& charStyle) const
{
    const wxTextAttrEx& defaultStyle = GetDefaultStyle();
    if (defaultStyle.HasParagraphStyleName())
        if (const wxRichTextStyleSheet* sheet = GetStyleSheet())
            if (const wxRichTextParagraphStyleDefinition* def =
                    sheet->FindParagraphStyle(defaultStyle.GetParagraphStyleName()))
            {
                // charStyle stays as the caller passed it, so callers hand in a fresh one when
                // they want no character attributes in this case.
                paraStyle = def->GetStyleMergedWithBase(sheet);
                return;
            }
    wxRichTextSplitParaCharStyles(defaultStyle, paraStyle, charStyle);
}

wxRichTextRange wxRichTextParagraphLayoutBox::AddImage(const wxImage& image,
                                                       wxTextAttrEx* paraStyle)
{
    return AddPicture(std::make_unique<wxRichTextImage>(image), paraStyle);
}

wxRichTextRange wxRichTextParagraphLayoutBox::AddStoredImage(const wxRichTextImageBlock& block)
{
    return AddPicture(std::make_unique<wxRichTextImage>(block), nullptr);
}

// A paraStyle from the caller replaces only the paragraph part; the character part still comes
// from the default style. The picture gets its own paragraph at the end of the box.
wxRichTextRange wxRichTextParagraphLayoutBox::AddPicture(std::unique_ptr<wxRichTextImage> picture,
                                                         wxTextAttrEx* paraStyle)
{
    NoteChange();
    wxTextAttrEx defaultParaStyle;
    wxTextAttrEx charStyle;
    GetNewParagraphStyles(defaultParaStyle, charStyle);
    auto* paragraph = new wxRichTextParagraph(this, paraStyle ? paraStyle : &defaultParaStyle);
    AppendChild(paragraph);
    picture->SetAttributes(charStyle);
    // The unique_ptr gives up the picture here, after its last use through that pointer; from now
    // on it belongs to the tree.
    paragraph->AppendChild(picture.release());
    // The new paragraph has no valid positions until the tree is numbered, so this must come
    // before its range is returned.
    UpdateRanges();
    SetDirty(true);
    return paragraph->GetRange();
}

wxRichTextRange wxRichTextParagraphLayoutBox::AddStoredImage(const wxImage& image)
{
    const wxRichTextRange range = AddImage(image);
    // AddImage returns only a range, so the picture is found again as the first object of the last
    // paragraph, where AddPicture puts it.
    if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(m_children.back()))
        if (auto* picture = dynamic_cast<wxRichTextImage*>(paragraph->GetChild(0)))
            picture->MakeBlock();
    return range;
}

bool wxRichTextParagraphLayoutBox::InsertFragmentJoiningRuns(long position,
                                                             wxRichTextParagraphLayoutBox& fragment,
                                                             FragmentText text)
{
    wxRichTextParagraph* para = GetParagraphAtPosition(position, false);
    if (para && InsertIntoRun(*para, position, fragment))
    {
        // The in-place way does not reach PutFragment, which records the change itself, so it is
        // recorded here. Neither way calls UpdateRanges, so numbering is left to the caller.
        NoteChange();
        SetDirty(true);
        return true;
    }
    if (text == FragmentText::Copied)
        return InsertFragment(position, fragment);
    return PutFragment(position, fragment, GivenPart);
}

bool wxRichTextParagraphLayoutBox::InsertFragment(long position,
                                                  wxRichTextParagraphLayoutBox& fragment)
{
    return PutFragment(position, fragment, [](wxRichTextObject& object) { return object.Clone(); });
}

// Asking for the object's whole range takes everything it holds. Objects that are neither runs nor
// paragraphs, such as pictures, are cloned and stay intact in the fragment.
wxRichTextObject* wxRichTextParagraphLayoutBox::GivenPart(wxRichTextObject& object)
{
    if (auto* run = dynamic_cast<wxRichTextPlainText*>(&object))
        return run->TakeWithin(run->GetRange());
    if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(&object))
        return paragraph->TakeWithin(paragraph->GetRange());
    return object.Clone();
}

// Splits the paragraph at the position and then takes one of two ways: a partial single paragraph
// is merged into it, while anything longer divides it, the text after the position ending up in
// the last paragraph put in. For "Hello" split after "He" and a fragment of paragraphs X and Y,
// the result is "HeX", "Yllo" when the fragment is partial, and "HeX", "Y", "llo" when it is not.
// A null from partOf skips that object.
bool wxRichTextParagraphLayoutBox::PutFragment(
    long position, wxRichTextParagraphLayoutBox& fragment,
    const std::function<wxRichTextObject*(wxRichTextObject&)>& partOf)
{
    NoteChange();
    SetDirty(true);

    wxRichTextParagraph* para = GetParagraphAtPosition(position, false);
    if (!para)
    {
        // Past the last paragraph: the fragment's paragraphs follow the content.
        for (wxRichTextObject* child : fragment.GetChildren())
            if (wxRichTextObject* clone = partOf(*child))
                AppendChild(clone);
        return true;
    }

    // Copied before the paragraph may take the fragment's style below, because the text after the
    // position gets this style back at the end.
    const wxTextAttrEx formerStyle = para->GetAttributes();
    wxRichTextObject* nextObject = para->SplitAt(position);

    if (fragment.GetPartialParagraph() && fragment.GetChildCount() == 1)
    {
        // Text without a paragraph end joins the paragraph at the position.
        auto* source = dynamic_cast<wxRichTextParagraph*>(fragment.GetChild(0));
        if (source)
            for (wxRichTextObject* object : source->GetChildren())
            {
                wxRichTextObject* clone = partOf(*object);
                if (!clone)
                    continue;
                // Inserting each object before the same nextObject keeps their order: A, then B,
                // before N gives A, B, N. Without a nextObject the position is at the paragraph's
                // end, and appending does the same.
                if (nextObject)
                    para->InsertChild(clone, nextObject);
                else
                    para->AppendChild(clone);
            }
        return true;
    }

    if (fragment.GetChildCount() == 0)
        return false;

    wxRichTextObjectList savedObjects;
    // The text after the position is set aside so that the fragment's first objects can simply be
    // appended; left in place, it would come before them.
    if (nextObject)
        para->MoveToList(nextObject, savedObjects);

    auto* first = dynamic_cast<wxRichTextParagraph*>(fragment.GetChild(0));
    // The flag is read from the fragment box's own attributes, not from its paragraph. It swaps
    // the styles: the paragraph at the position keeps its own, and the last one takes that of the
    // fragment's first.
    const bool keepFirstStyle = fragment.GetAttributes().HasFlag(RT_ATTR_KEEP_FIRST_PARA_STYLE);
    if (first && !keepFirstStyle)
        para->SetAttributes(first->GetAttributes());

    // The style of an empty paragraph's single empty object, for the text that follows.
    wxTextAttrEx emptyParagraphStyle;
    if (first && first->GetChildCount() == 1 && first->GetChild(0)->IsEmpty())
        emptyParagraphStyle = first->GetChild(0)->GetAttributes();

    if (first)
        for (wxRichTextObject* object : first->GetChildren())
            if (wxRichTextObject* clone = partOf(*object))
                para->AppendChild(clone);

    const int paraIndex = IndexOfChild(para);
    // Looked up once, before anything is inserted: each new paragraph goes in front of this same
    // one, so they stand in the fragment's order.
    wxRichTextObject* following = GetChild(static_cast<size_t>(paraIndex) + 1);
    auto insertBeforeFollowing = [&](wxRichTextObject* object)
    {
        if (following)
            InsertChild(object, following);
        else
            AppendChild(object);
    };

    wxRichTextParagraph* last = para;
    for (size_t i = 1; i < fragment.GetChildCount(); ++i)
    {
        wxRichTextObject* clone = partOf(*fragment.GetChild(i));
        if (!clone)
            continue;
        insertBeforeFollowing(clone);
        if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(clone))
            last = paragraph;
    }

    // The fragment ends with a paragraph end here, so the text set aside needs a paragraph of its
    // own. A single paragraph that was partial has already returned above.
    if (fragment.GetChildCount() == 1 || !fragment.GetPartialParagraph())
    {
        auto* extra = new wxRichTextParagraph(nullptr, nullptr);
        insertBeforeFollowing(extra);
        last = extra;
    }

    if (nextObject)
        last->MoveFromList(savedObjects);
    // Happens when the position was at the paragraph's end and nothing was set aside. The empty
    // run gives the paragraph an object to hold the character style for text written there.
    if (last->GetChildCount() == 0)
        last->AppendChild(new wxRichTextPlainText(wxString(), last, &emptyParagraphStyle));

    // When last is still the paragraph at the position, no paragraph was added after it, and the
    // style set above stands.
    if (keepFirstStyle && first)
        last->SetAttributes(first->GetAttributes());
    else if (last != para)
        last->SetAttributes(formerStyle);
    return true;
}

// Visits the paragraphs that meet the range, trims or removes each, and joins the remains where
// the range ends. Ranges are not renumbered on the way, so later paragraphs are still compared by
// their positions from before the deletion.
bool wxRichTextParagraphLayoutBox::DeleteRange(const wxRichTextRange& range)
{
    NoteChange();
    wxRichTextParagraph* firstPara = nullptr;
    size_t i = 0;
    while (i < m_children.size())
    {
        auto* para = dynamic_cast<wxRichTextParagraph*>(m_children[i]);
        if (!para || para->GetRange().IsOutside(range))
        {
            ++i;
            continue;
        }

        // Range and style are copied first, since the paragraph may be removed below while both
        // are still needed.
        const wxRichTextRange paraRange = para->GetRange();
        const wxTextAttrEx paraStyle = para->GetAttributes();
        para->DeleteRange(range);

        bool removed = false;
        if (range.GetStart() <= paraRange.GetStart() && range.GetEnd() >= paraRange.GetEnd())
        {
            // The index stays where it is after a removal, because the next paragraph moves into
            // this slot.
            RemoveChild(para, true);
            removed = true;
        }
        else
        {
            if (!firstPara)
                firstPara = para;
            ++i;
        }

        if (range.GetEnd() <= paraRange.GetEnd())
        {
            // The deletion ends here: join what follows to the first surviving paragraph.
            wxRichTextParagraph* joined = nullptr;
            // With paragraphs at 0..3 and 4..7, deleting 2..5 ends inside the second, which is
            // joined itself. Deleting just 3 ends on a paragraph end, so the one after it is
            // joined; the index already points there, whether or not this paragraph was removed.
            if (range.GetEnd() < paraRange.GetEnd() && !removed)
                joined = para;
            else
                joined = GetParagraph(i);

            const bool join = firstPara && joined && firstPara != joined;
            wxTextAttrEx joinedStyle;
            if (join)
            {
                // Deleting nothing but a paragraph end keeps the style of the paragraph before it;
                // any other join takes the style of the joined one.
                const bool paragraphEndOnly =
                    range.GetStart() == range.GetEnd() && range.GetStart() == paraRange.GetEnd();
                joinedStyle = paragraphEndOnly ? paraStyle : joined->GetAttributes();
                wxRichTextObjectList objects;
                if (joined->GetChildCount() > 0)
                    joined->MoveToList(joined->GetChild(0), objects);
                // The objects must move over before the emptied paragraph is removed, or they
                // would go with it.
                firstPara->MoveFromList(objects);
                RemoveChild(joined, true);
            }
            if (firstPara && firstPara->GetChildCount() == 0)
                firstPara->AppendChild(new wxRichTextPlainText(wxString(), firstPara));
            if (join)
                firstPara->SetAttributes(joinedStyle);
            return true;
        }
    }
    return true;
}

bool wxRichTextParagraphLayoutBox::CopyFragment(const wxRichTextRange& range,
                                                wxRichTextParagraphLayoutBox& fragment)
{
    return FragmentOf(range, fragment,
                      [&range](const wxRichTextParagraph& source)
                      { return source.CopyWithin(range); });
}

bool wxRichTextParagraphLayoutBox::TakeFragment(const wxRichTextRange& range,
                                                wxRichTextParagraphLayoutBox& fragment)
{
    // Notes no change itself: DeleteRange, which has to follow for the same range, does so.
    return FragmentOf(range, fragment,
                      [&range](wxRichTextParagraph& source) { return source.TakeWithin(range); });
}

bool wxRichTextParagraphLayoutBox::FragmentOf(
    const wxRichTextRange& range, wxRichTextParagraphLayoutBox& fragment,
    const std::function<wxRichTextParagraph*(wxRichTextParagraph&)>& partOf)
{
    wxRichTextParagraph* firstClone = nullptr;
    wxRichTextParagraph* lastClone = nullptr;
    for (wxRichTextObject* child : m_children)
    {
        auto* source = dynamic_cast<wxRichTextParagraph*>(child);
        if (source && source->GetRange().GetStart() > range.GetEnd())
            break; // the paragraphs' ranges rise
        if (!source || source->GetRange().IsOutside(range))
            continue;
        // Only what lies in the range: the rest would be cut from the copy below, and a key in
        // a paragraph of millions of characters would copy all of them.
        wxRichTextParagraph* clone = partOf(*source);
        fragment.AppendChild(clone);
        if (!firstClone)
            firstClone = clone;
        lastClone = clone;
    }
    // Nothing met the range: the fragment and its partial mark stay as they were, and this still
    // counts as success.
    if (!firstClone)
        return true;

    const long firstStart = firstClone->GetRange().GetStart();
    long end = range.GetEnd();
    // Only receives the end that CalculateRange works out; nothing here reads it.
    long fragmentEnd = 0;
    if (range.GetStart() > firstStart)
    {
        firstClone->DeleteRange(wxRichTextRange(firstStart, range.GetStart() - 1));
        fragment.CalculateRange(firstStart, fragmentEnd);
        // Cutting the front moves all later positions down. With firstStart 10 and a range of
        // 12..15, positions 10..11 go, the fragment is numbered from 10 again, and end becomes 13.
        end -= range.GetStart() - firstStart;
    }

    // Read after the renumbering above, so that it is on the same footing as the shifted end.
    const long lastEnd = lastClone->GetRange().GetEnd();
    if (end < lastEnd - 1)
    {
        // Keep the last paragraph end: the copy stops inside that paragraph.
        lastClone->DeleteRange(wxRichTextRange(end + 1, lastEnd - 1));
        fragment.SetPartialParagraph(true);
    }
    else
    {
        // With lastEnd 20, an end of 19 takes all the text but not the paragraph end, hence
        // partial; 20 or more takes the whole paragraph.
        fragment.SetPartialParagraph(end == lastEnd - 1);
    }
    // Empty runs that the copied paragraphs kept carry no text, only a style that pasting
    // would hand to the text after them; a paragraph's only run stays, for its style.
    for (wxRichTextObject* child : fragment.GetChildren())
        if (auto* paragraph = dynamic_cast<wxRichTextParagraph*>(child))
            for (size_t i = paragraph->GetChildCount(); i-- > 0 && paragraph->GetChildCount() > 1;)
            {
                auto* run = dynamic_cast<wxRichTextPlainText*>(paragraph->GetChild(i));
                if (run && run->IsEmpty())
                    paragraph->RemoveChild(run, true);
            }
    // Numbers the fragment once more after the cuts, starting from firstStart rather than from 0.
    fragment.CalculateRange(firstStart, fragmentEnd);
    return true;
}

} // namespace vellomy
