#pragma once

#include <string>

namespace bench {

/// Prints the processor time that the server `program` spends on a wallet write, set and increment side
/// by side.
void measureWalletWrites(const std::string& program);

} // namespace bench
