#include "tests/support/win_test.h"

#include <gtest/gtest.h>

namespace zt::test {

void CopyFileOrFail(const std::string& from, const std::string& to) { CopyFileOrFail(Widen(from), Widen(to)); }

void CopyFileOrFail(const std::wstring& from, const std::wstring& to) {
  ASSERT_TRUE(CopyFileW(Extended(from).c_str(), Extended(to).c_str(), FALSE)) << Narrow(from) << " -> " << Narrow(to);
}

void WriteFileBytes(const std::string& path, const std::string& bytes) { WriteFileBytes(Widen(path), bytes); }

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  DWORD put = 0;
  {
    KernelHandle h(CreateFileW(Extended(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(h) << Narrow(path);
    WriteFile(h.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  }
  ASSERT_EQ(put, bytes.size());
}

void SaveBmp(const Capture& c, const std::string& path) {
  int stride = (c.width * 3 + 3) & ~3;
  BITMAPFILEHEADER fh{};
  BITMAPINFOHEADER ih{};
  ih.biSize = sizeof ih;
  ih.biWidth = c.width;
  ih.biHeight = c.height;
  ih.biPlanes = 1;
  ih.biBitCount = 24;
  ih.biSizeImage = stride * c.height;
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + ih.biSizeImage;
  std::string out(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.append(reinterpret_cast<const char*>(&ih), sizeof ih);
  std::string row(stride, '\0');
  for (int y = c.height - 1; y >= 0; --y) {
    for (int x = 0; x < c.width; ++x) {
      COLORREF p = c.at(x, y);
      row[x * 3] = static_cast<char>(GetBValue(p));
      row[x * 3 + 1] = static_cast<char>(GetGValue(p));
      row[x * 3 + 2] = static_cast<char>(GetRValue(p));
    }
    out += row;
  }
  WriteFileBytes(path, out);
}

}  // namespace zt::test
