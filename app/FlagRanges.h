#pragma once
// The ranges of the numeric flags and the check that an output file can be written, as CLI11
// validators: a value outside gives one line naming the flag, the range and what was given,
// before anything runs. Text that is not a plain finite number ("inf", "1e400", "10abc") is
// refused too; so is a value that would round to nothing, such as a run of 1e-300 seconds.
#include <CLI/CLI.hpp>

namespace app {

CLI::Validator WholeNumberFrom(long long min, long long max);
CLI::Validator NumberFrom(double min, double max);
// The file exists and can be written, or its folder exists and a file can be made in it.
CLI::Validator WritableFile();

}  // namespace app
