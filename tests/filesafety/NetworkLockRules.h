#pragma once
// The lock rules of a network file system, for the tests of a program that must work under them
// where no such file system can be mounted.

namespace vellomy::test
{

/// While the object lives, this process (and a child it forks meanwhile) locks files as a network
/// file system (NFS) does: an exclusive lock only on a file open for writing, a shared one only
/// on a file open for reading; any other fails with EBADF. The program's calls of flock come
/// here first (NetworkLockRules.cpp); otherwise they go on to the system as they are.
class NetworkLockRules
{
public:
    NetworkLockRules();
    ~NetworkLockRules();
    NetworkLockRules(const NetworkLockRules&) = delete;
    NetworkLockRules& operator=(const NetworkLockRules&) = delete;

    /// How many locks the rules refused so far.
    static int Refused();
};

} // namespace vellomy::test
