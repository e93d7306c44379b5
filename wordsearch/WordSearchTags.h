#pragma once
// Reading and writing helpers for the word search's blocks of the document file.
#include <wx/file.h>
#include <wx/string.h>

#include <string>

namespace vellomy::wordsearchtags
{

/// Skips to the next "<" and reads the name up to ">". False when the file ends first.
bool NextTagName(wxFile& file, wxString& name);

/// The value of the tag just opened: every byte up to the next "<" (consumed), decoded.
wxString TagValue(wxFile& file);

/// A decimal value that fits in 32 bits, with nothing after the digits.
bool ToInt(const wxString& value, int& number);

/// Appends "<tag>value</closing>\n" in the file's encoding.
void AppendTag(std::string& out, const char* tag, const wxString& value, const char* closing);
void AppendTag(std::string& out, const char* tag, int value, const char* closing);

/// Writes every byte or answers false.
bool WriteAll(wxFile& file, const std::string& bytes);

} // namespace vellomy::wordsearchtags
