// Reading a provider's bytes, for the decoders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cg/cg_data_provider.h"

namespace cg {

// The provider's bytes: a view of its data object, or the file read into
// `storage`. False when there are none (no provider, a file that cannot be
// read or is larger than decoders::kMaxFileBytes); the provider then keeps
// the reason, which ProviderProblem gives.
bool ProviderBytes(CGDataProviderRef provider, std::vector<std::uint8_t>& storage,
                   const std::uint8_t** bytes, std::size_t* length);

// Keeps why the bytes that ProviderBytes gave made no image or document.
void SetProviderProblem(CGDataProviderRef provider, std::string problem);

}  // namespace cg
