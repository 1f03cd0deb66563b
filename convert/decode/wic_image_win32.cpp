#include "convert/decode/wic_image_win32.h"

#include <limits>

#include "convert/common/convert_error.h"
#include "convert/common/messages.h"

namespace brindlewick {

ComScope::ComScope() {
  // S_FALSE: COM was started on this thread already, and counts one more start to balance.
  const HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  started_ = result == S_OK || result == S_FALSE;
}

ComScope::~ComScope() {
  if (started_) CoUninitialize();
}

void CheckWic(HRESULT result, const char* notValid) {
  if (result == E_OUTOFMEMORY) throw ConvertError(messages::kOutOfMemory);
  if (FAILED(result)) throw ConvertError(notValid);
}

WicFrame OpenWicFrame(std::span<const uint8_t> file, const GUID& container, const char* notValid) {
  if (file.size() > std::numeric_limits<DWORD>::max()) throw ConvertError(messages::kOutOfMemory);
  WicFrame wic;
  CheckWic(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&wic.factory)), notValid);
  ComPtr<IWICStream> stream;
  CheckWic(wic.factory->CreateStream(&stream), notValid);
  // The stream only reads the bytes; WIC's interface takes them as writable.
  CheckWic(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), static_cast<DWORD>(file.size())), notValid);
  ComPtr<IWICBitmapDecoder> decoder;
  CheckWic(wic.factory->CreateDecoder(container, nullptr, &decoder), notValid);
  CheckWic(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand), notValid);
  CheckWic(decoder->GetFrame(0, &wic.frame), notValid);
  return wic;
}

}  // namespace brindlewick
