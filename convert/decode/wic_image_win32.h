#pragma once

// The Windows Imaging Component, as the PNG and GIF decoders use it: a decoder of one container
// format over a file in memory, and its first frame. Windows only.

#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstdint>
#include <span>

namespace brindlewick {

using Microsoft::WRL::ComPtr;

// COM for the calling thread while it lives; balanced only when this call started it.
class ComScope {
 public:
  ComScope();
  ~ComScope();
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool started_ = false;
};

struct WicFrame {
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IWICBitmapFrameDecode> frame;
};

// The first frame of `file` decoded as `container` (GUID_ContainerFormatPng, ...). `file` must
// outlive the frame. Throws ConvertError: "Out of memory", or `notValid` for any other failure.
WicFrame OpenWicFrame(std::span<const uint8_t> file, const GUID& container, const char* notValid);

// Throws ConvertError when `result` failed: "Out of memory" for E_OUTOFMEMORY, else `notValid`.
void CheckWic(HRESULT result, const char* notValid);

}  // namespace brindlewick
