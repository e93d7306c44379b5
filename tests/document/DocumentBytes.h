#pragma once
// Documents as bytes for the file-format tests: what a document writes and reading bytes back.
#include "document/Document.h"
#include "document/DocumentReader.h"
#include "document/QuestionFactory.h"
#include "document/TagReader.h"
#include "document/TagWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace vellomy::test
{

/// What `document` writes; a failed write fails the test.
inline std::string Written(const Document& document)
{
    TagWriter out;
    EXPECT_TRUE(document.WriteTo(out));
    return out.GetBytes();
}

/// Reads `bytes` into `document` with the kinds `factory` knows; the reader's message goes to
/// `error` when one is given.
inline bool ReadBytes(const std::string& bytes, const QuestionFactory& factory, Document& document,
                      wxString* error = nullptr)
{
    DocumentReader reader(factory);
    TagReader in(bytes);
    const bool ok = reader.Read(in, document);
    if (error)
        *error = reader.GetError();
    return ok;
}

} // namespace vellomy::test
