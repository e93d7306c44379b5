#pragma once
// Who may open a file, as the system's own tools show it: its access ACL (getfacl, from the
// package acl).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vellomy::test
{

/// What a shell command prints, and whether it ended well.
inline std::string Command(const std::string& command, bool& ok)
{
    std::string printed;
    FILE* out = ::popen((command + " 2>&1").c_str(), "r");
    char piece[512];
    for (size_t got; out && (got = std::fread(piece, 1, sizeof piece, out)) > 0;)
        printed.append(piece, got);
    ok = out && ::pclose(out) == 0;
    return printed;
}

/// The file's ACL as getfacl prints it, users and groups by number, without the comment lines
/// that name the file.
inline std::string Acl(const std::string& path)
{
    bool ok = false;
    const std::string printed = Command("getfacl --omit-header --numeric '" + path + "'", ok);
    EXPECT_TRUE(ok) << printed;
    return printed;
}

/// The same with what each entry grants in effect once the mask is applied (getfacl -e).
inline std::string EffectiveAcl(const std::string& path)
{
    bool ok = false;
    const std::string printed =
        Command("getfacl --omit-header --numeric --absolute-names -e '" + path + "'", ok);
    EXPECT_TRUE(ok) << printed;
    return printed;
}

} // namespace vellomy::test
