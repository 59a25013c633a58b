#pragma once
// The scripted operator's modal windows, with the widgets: installed by the
// window tests' main, so a scripted operator shows a window as the real
// display does and hands it to the test's handler.
namespace vq {

void InstalarVentanasGuionadas();

}  // namespace vq
