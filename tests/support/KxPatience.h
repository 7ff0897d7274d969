#pragma once
// How long a test waits for something that does happen (a request reaching
// the fake service, a worker ending, a dialog reaching a state): long enough
// for any load, so only a thing that never happens runs it out. It is never
// a measure of speed.
namespace kxtest {

constexpr int kPatienceMs = 120000;

}  // namespace kxtest
