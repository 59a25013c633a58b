#pragma once
// The lowest layer's header.
