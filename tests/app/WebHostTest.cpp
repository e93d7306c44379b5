/*
 * Checks how a setting, passed directly or through an environment variable, becomes the base
 * address of the web pages and the image search, with a built-in address for unusable settings.
 * The tests that change a variable save its value first and restore it last, as the environment is
 * shared by the whole process.
 */
#include "app/WebHost.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

namespace vellomy
{
namespace
{

TEST(WebHostTest, SettingsBecomeHttpAddressesOrTheBuiltInOne)
{
    struct Case
    {
        const char* setting;
        const char* base;
    };
    const Case cases[] = {
        {"127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://localhost:9/", "http://localhost:9"},
        {"https://Help.Example.org", "https://Help.Example.org"},
        {"  http://127.0.0.1:5000  ", "http://127.0.0.1:5000"},
        {"", WebHost::DefaultBase},
        {"http://", WebHost::DefaultBase},
        {"file:///etc/passwd", WebHost::DefaultBase},
        {"ftp://example.org", WebHost::DefaultBase},
        {"javascript:alert(1)", WebHost::DefaultBase},
        {"example.org/\"; rm -rf ~", WebHost::DefaultBase},
        {"http://exa mple.org", WebHost::DefaultBase},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebHost::BaseFromSetting(c.setting), c.base) << c.setting;
}

TEST(WebHostTest, PagesHangOffTheBaseFromTheEnvironment)
{
    wxString saved;
    // Tells an unset variable from an empty one, which `saved` alone cannot.
    const bool had = wxGetEnv("VELLOMY_WEB_HOST", &saved);

    wxUnsetEnv("VELLOMY_WEB_HOST");
    EXPECT_EQ(WebHost::GetUrl(WebHost::HelpPage), "http://www.vellomy.invalid/help/help.html");
    // Passes only if GetUrl sees a change made after its first call.
    wxSetEnv("VELLOMY_WEB_HOST", "127.0.0.1:8123");
    EXPECT_EQ(WebHost::GetUrl(WebHost::SuggestPage), "http://127.0.0.1:8123/suggest/suggest.php");

    // Reached even after a mismatch, because EXPECT_EQ does not leave the test.
    if (had)
        wxSetEnv("VELLOMY_WEB_HOST", saved);
    else
        wxUnsetEnv("VELLOMY_WEB_HOST");
}

TEST(WebHostTest, TheImageSearchHasItsOwnAddressAndFallback)
{
    wxString saved;
    const bool had = wxGetEnv("VELLOMY_IMAGE_SEARCH", &saved);

    wxUnsetEnv("VELLOMY_IMAGE_SEARCH");
    EXPECT_EQ(WebHost::GetImageSearchUrl("q=cat"), "http://images.vellomy.invalid/images?q=cat");
    wxSetEnv("VELLOMY_IMAGE_SEARCH", "https://127.0.0.1:8443/");
    EXPECT_EQ(WebHost::GetImageSearchUrl("q=cat&start=18"),
              "https://127.0.0.1:8443/images?q=cat&start=18");
    // The fallback here is the image search's own default, not DefaultBase.
    wxSetEnv("VELLOMY_IMAGE_SEARCH", "file:///tmp/pages");
    EXPECT_EQ(WebHost::GetImageSearchBase(), WebHost::DefaultImageSearch);

    if (had)
        wxSetEnv("VELLOMY_IMAGE_SEARCH", saved);
    else
        wxUnsetEnv("VELLOMY_IMAGE_SEARCH");
}

} // namespace
} // namespace vellomy
