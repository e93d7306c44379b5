// Writing and reading back a full document: 250 objects over several pages, to a real file.
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/QuestionFactory.h"
#include "document/Utility.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include <memory>

namespace vellomy
{
namespace
{

// A small kind with tags of its own, standing in for the drawing objects.
class BenchObject : public Question
{
public:
    BenchObject() { m_questionType = QuestionType::Line; }

    bool Save(TagWriter& out) override
    {
        SaveBase(out);
        out.WriteTag("point1x", m_point1x);
        out.WriteTag("point1y", m_point1y);
        out.WriteTag("point2x", m_point2x);
        out.WriteTag("point2y", m_point2y);
        out.WriteTag("linethick", m_thickness);
        return out.IsOk();
    }

    bool Read(TagReader& in) override
    {
        std::string tag;
        while (Utility::NextTag(in, tag))
        {
            if (tag == "/q")
                return true;
            ReadBase(in, tag);
            if ((tag == "point1x" && !Utility::GetTagInt(in, m_point1x)) ||
                (tag == "point1y" && !Utility::GetTagInt(in, m_point1y)) ||
                (tag == "point2x" && !Utility::GetTagInt(in, m_point2x)) ||
                (tag == "point2y" && !Utility::GetTagInt(in, m_point2y)) ||
                (tag == "linethick" && !Utility::GetTagInt(in, m_thickness)))
                return false;
        }
        return false;
    }

    void Place(int i)
    {
        SetPosition(30 + (i * 37) % 700, 30 + (i * 53) % 950);
        SetSize(40 + i % 90, 20 + i % 70);
        SetPageOn(1 + i % 5);
        SetColour(i % 2 ? wxColour(12, 34, 56) : wxColour(0, 0, 0));
        m_point2x = GetWidth();
        m_point2y = GetHeight();
        m_thickness = 1 + i % 10;
    }

private:
    int m_point1x = 0;
    int m_point1y = 0;
    int m_point2x = 10;
    int m_point2y = 10;
    int m_thickness = 1;
};

std::unique_ptr<Document> MakeDocument()
{
    auto document = std::make_unique<Document>("benchmark", 1);
    for (int page = 0; page < 5; ++page)
        document->AddPage();
    for (int i = 0; i < DocumentBase::MaxObjects; ++i)
    {
        auto object = std::make_unique<BenchObject>();
        object->Place(i);
        document->Add(std::move(object));
    }
    return document;
}

wxString BenchPath()
{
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
        if (!document->Save(BenchPath()))
            state.SkipWithError("save failed");
    }
    wxRemoveFile(BenchPath());
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMillisecond);

void BM_ReadDocument(benchmark::State& state)
{
    if (!MakeDocument()->Save(BenchPath()))
    {
        state.SkipWithError("save failed");
        return;
    }
    QuestionFactory factory;
    factory.Register<BenchObject>(QuestionType::Line);
    for (auto _ : state)
    {
        Document document;
        DocumentReader reader(factory);
        if (!reader.Read(BenchPath(), document) || document.GetNumCells() != 250)
            state.SkipWithError("read failed");
    }
    wxRemoveFile(BenchPath());
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadBack(benchmark::State& state)
{
    auto original = MakeDocument();
    QuestionFactory factory;
    factory.Register<BenchObject>(QuestionType::Line);
    for (auto _ : state)
    {
        Document document;
        DocumentReader reader(factory);
        if (!original->Save(BenchPath()) || !reader.Read(BenchPath(), document))
            state.SkipWithError("round trip failed");
    }
    wxRemoveFile(BenchPath());
}
BENCHMARK(BM_WriteAndReadBack)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vellomy
