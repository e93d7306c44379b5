// Writing and reading back a full document (250 lines and shapes over several pages, to a real
// file), and drawing a full page of 250 lines, shapes and pictures at each zoom.
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/DrawingKinds.h"
#include "document/ImageWrap.h"
#include "document/Line.h"
#include "document/Shape.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

#include <climits>
#include <memory>

namespace vellomy
{
namespace
{

// Object i of a document: lines and the four kinds of shape in turn, spread over the pages.
std::unique_ptr<Question> MakeObject(int i)
{
    // Everything here is derived from i alone, so each run works on the same objects. The
    // remainders keep x within 30 to 729 and y within 30 to 979: object 100 lands at (230, 580).
    const wxPoint position(30 + (i * 37) % 700, 30 + (i * 53) % 950);
    const wxSize size(40 + i % 90, 20 + i % 70);
    std::unique_ptr<Question> object;
    if (i % 5 == 0)
    {
        auto line = std::make_unique<Line>(wxPoint(0, 0), wxPoint(size.x, size.y));
        // Only multiples of 5 get here, so i % 10 is 0 or 5 and the thickness is 1 or 6.
        line->SetLineThickness(1 + i % 10);
        object = std::move(line);
    }
    else
    {
        // Relies on four consecutive enumerators starting at Ellipse; reordering Shapes changes
        // what is measured. Object 6 takes the one two after Ellipse.
        const auto kind = static_cast<Shapes>(static_cast<int>(Shapes::Ellipse) + i % 4);
        auto shape = std::make_unique<Shape>(kind, size.x, size.y);
        shape->SetRotationAngle((i * 29) % 360);
        shape->SetBorderThickness(1 + i % 4);
        if (i % 3 == 0)
            shape->SetFillColour(wxColour(200, 40 + i % 200, 90), 255);
        object = std::move(shape);
    }
    object->SetPosition(position.x, position.y);
    object->SetColour(i % 2 ? wxColour(12, 34, 56) : wxColour(0, 0, 0));
    return object;
}

std::unique_ptr<Document> MakeDocument()
{
    auto document = std::make_unique<Document>("benchmark", 1);
    for (int page = 0; page < 5; ++page)
        document->AddPage();
    for (int i = 0; i < DocumentBase::MaxObjects; ++i)
    {
        std::unique_ptr<Question> object = MakeObject(i);
        // Pages count from 1. MakeObject picks lines by the same i % 5, so the lines all go to
        // page 1 and the shapes to pages 2 to 5.
        object->SetPageOn(1 + i % 5);
        document->Add(std::move(object));
    }
    return document;
}

QuestionFactory DrawingFactory()
{
    QuestionFactory factory;
    RegisterDrawingKinds(factory);
    return factory;
}

wxString BenchPath()
{
    // Made once per process, so saving, reading and removing all mean the same file.
    // CreateTempFileName also creates its file, which is removed because only the name with .puz
    // added is used.
    static const wxString path = []
    {
        const wxString unique = wxFileName::CreateTempFileName("vellomy-bench");
        wxRemoveFile(unique);
        return unique + ".puz";
    }();
    return path;
}

void BM_WriteDocument(benchmark::State& state)
{
    auto document = MakeDocument();
    for (auto _ : state)
    {
        if (!document->Save(FilePath::FromText(BenchPath())))
            state.SkipWithError("save failed");
    }
    wxRemoveFile(BenchPath());
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

void BM_ReadDocument(benchmark::State& state)
{
    // Saved once before the loop, so the timing covers reading and not writing.
    if (!MakeDocument()->Save(FilePath::FromText(BenchPath())))
    {
        state.SkipWithError("save failed");
        return;
    }
    const QuestionFactory factory = DrawingFactory();
    for (auto _ : state)
    {
        // A new document for each iteration, so the count of 250 checked below comes from this
        // read alone.
        Document document;
        DocumentReader reader(factory);
        if (!reader.Read(FilePath::FromText(BenchPath()), document) ||
            document.GetNumCells() != 250)
            state.SkipWithError("read failed");
    }
    wxRemoveFile(BenchPath());
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadBack(benchmark::State& state)
{
    auto original = MakeDocument();
    const QuestionFactory factory = DrawingFactory();
    for (auto _ : state)
    {
        Document document;
        DocumentReader reader(factory);
        // The read runs only after a successful save, so it sees the file this iteration has just
        // written.
        if (!original->Save(FilePath::FromText(BenchPath())) ||
            !reader.Read(FilePath::FromText(BenchPath()), document))
            state.SkipWithError("round trip failed");
    }
    wxRemoveFile(BenchPath());
}
BENCHMARK(BM_WriteAndReadBack)->Unit(benchmark::kMillisecond);

// A picture of 60 x 40 with a colour ramp, half of them translucent.
wxImage BenchPicture(int i)
{
    wxImage picture(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            picture.SetRGB(x, y, (x * 4 + i) % 256, (y * 6) % 256, (x + y + i) % 256);
    if (i % 2)
    {
        // The alpha channel must exist before SetAlpha can write to it. Values then run from 100
        // at the left edge to 159 at the right, so no pixel is fully opaque.
        picture.InitAlpha();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                picture.SetAlpha(x, y, static_cast<unsigned char>(100 + x));
    }
    return picture;
}

// One page holding 250 objects: lines and shapes as in the file benchmarks, every fifth object a
// picture (some resized, some turned).
std::unique_ptr<Document> FullPage()
{
    auto document = std::make_unique<Document>("page", 1);
    document->AddPage();
    for (int i = 0; i < DocumentBase::MaxObjects; ++i)
    {
        std::unique_ptr<Question> object;
        // Remainder 2 replaces shapes only, since lines have remainder 0. Object 2 becomes an
        // opaque picture of 52 x 32 turned by 34 degrees, object 7 a translucent one.
        if (i % 5 == 2)
        {
            auto picture = std::make_unique<Image>(BenchPicture(i));
            picture->Rescale(wxSize(50 + i % 60, 30 + i % 40));
            picture->SetImageRotation((i * 17) % 360);
            picture->SetPosition(30 + (i * 37) % 700, 30 + (i * 53) % 950);
            object = std::move(picture);
        }
        else
            object = MakeObject(i);
        document->Add(std::move(object));
    }
    document->SetLayout();
    return document;
}

void BM_DrawFullPage(benchmark::State& state)
{
    // The argument is a percentage: 75 gives a zoom of 0.75 and a bitmap of 622 x 802, the 10
    // extra pixels leaving room for the page's offset of 5.
    const double zoom = state.range(0) / 100.0;
    auto document = FullPage();
    Page* page = document->GetPage(1);
    wxBitmap bitmap(static_cast<int>(816 * zoom) + 10, static_cast<int>(1056 * zoom) + 10);
    // Declared after the bitmap it draws into, so it is destroyed first and lets go of the bitmap
    // while that still exists.
    wxMemoryDC dc(bitmap);
    page->SetX(5);
    page->SetY(5);
    for (auto _ : state)
    {
        // Cleared in each iteration, or the translucent pictures would blend with the previous
        // drawing. The clearing is part of the measured time.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        page->Draw(dc, zoom, false, INT_MAX);
    }
}
BENCHMARK(BM_DrawFullPage)->Arg(100)->Arg(75)->Arg(50)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
