#pragma once
// The readers of outside input, each as one function of arbitrary bytes: the fuzz programs
// call them with generated inputs, the regression test with the inputs that once broke them.
#include <string>
#include <vector>

namespace vellomy::fuzz
{

/// One reader fed whatever bytes it is given. It returns normally on any input, however bad;
/// a broken promise of the program (such as a saved document that does not read back) stops
/// the process.
struct Target
{
    const char* name;
    void (*run)(const std::string& bytes);
};

/// Every target; each name is also the folder of its regression inputs under tests/data/fuzz.
const std::vector<Target>& Targets();
/// The target of the name, or null.
const Target* FindTarget(const std::string& name);

/// Stops the process with the message when `held` is false; the fuzzer reports the input.
void Require(bool held, const char* promise);

void ReadDocument(const std::string& bytes);
void ReadRichText(const std::string& bytes);
void ReadCsvWordList(const std::string& bytes);
void ReadKvwlWordList(const std::string& bytes);
void ReadWordSearchDesign(const std::string& bytes);
void ReadImageSearchPage(const std::string& bytes);
void ReadUpdateFile(const std::string& bytes);
void ReadDownloadedPicture(const std::string& bytes);

} // namespace vellomy::fuzz
