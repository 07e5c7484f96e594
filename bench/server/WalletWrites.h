#pragma once

namespace bench {

/// Prints the processor time that the server spends on a wallet write, set and increment side by side.
void measureWalletWrites();

} // namespace bench
