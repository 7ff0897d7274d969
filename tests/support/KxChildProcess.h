#pragma once
// Checks that need a process of their own: a small full file system, or
// another user's rights. The check runs in a forked child, which may change
// what the test process must not (its mounts, its user), and reports back.
#include <sys/types.h>

#include <functional>
#include <string>

namespace kxtest {

struct KxChildOutcome {
  bool skipped = false;  // the child could not set up what the check needs
  bool passed = false;
  std::string message;  // what went wrong, or why it was skipped
};

// What a child check returns: "" when it holds, else what went wrong;
// SkipChild(why) when it cannot be made here.
std::string SkipChild(const std::string& why);

// Runs the check in a forked child and waits for it.
KxChildOutcome RunInChild(const std::function<std::string()>& check);

// In a child: mounts an empty tmpfs of `bytes` on the folder, in a mount
// namespace of its own (inside a user namespace when not root), so nothing
// outside sees it. False when none can be made here.
bool MountSmallFileSystem(const std::string& folder, unsigned long bytes);

// Writes a filler file into the folder until its file system is full.
void FillFileSystem(const std::string& folder);

// In a child started as root: becomes the unprivileged user "nobody" (65534)
// for good. False when this process may not.
bool BecomeAnotherUser();

// The same for a numeric user and group that need no entry in the user
// database, with one more group of its own.
bool BecomeUser(uid_t uid, gid_t gid, gid_t alsoIn);

}  // namespace kxtest
