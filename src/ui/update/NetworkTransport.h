#pragma once

#include "update/UpdateTransport.h"

#include <memory>

// The update check's transport over the network, from the program's network module.
// Without the module, every request fails at once (asynchronously, as a request
// does), saying why the module could not be loaded.
namespace NetworkTransport {

std::unique_ptr<UpdateTransport> open();

} // namespace NetworkTransport
