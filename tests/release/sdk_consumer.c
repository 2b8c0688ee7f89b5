/* A C program built against the unpacked Windows SDK archive alone: registers the window
 * class, creates a slider in a window, sets properties by name and by message, watches a
 * value change arrive at the parent, and reads the core DLL's version resource, which must
 * name the version the headers declare. Prints "sdk consumer ok" and exits 0 when everything
 * holds. */
#include <movarix/win32/tavrin.h>
#include <stdio.h>
#include <string.h>

static int g_changes;

static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && ((NMHDR*)lParam)->code == MXTN_VALUECHANGED) ++g_changes;
  return DefWindowProcW(window, message, wParam, lParam);
}

/* The FileVersion string of the module's version resource, or "" when it has none. */
static void FileVersionOf(const wchar_t* module, char* out, size_t size) {
  out[0] = 0;
  DWORD ignored = 0;
  const DWORD length = GetFileVersionInfoSizeW(module, &ignored);
  static char data[8192];
  if (length == 0 || length > sizeof data || !GetFileVersionInfoW(module, 0, length, data)) return;
  wchar_t* text = NULL;
  UINT textLength = 0;
  if (VerQueryValueW(data, L"\\StringFileInfo\\040904B0\\FileVersion", (void**)&text, &textLength))
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out, (int)size, NULL, NULL);
}

int main(int argc, char** argv) {
  const char* expected = argc > 1 ? argv[1] : "";
  int ok = MovarixTavrinRegister();
  WNDCLASSW parentClass = {0};
  parentClass.lpfnWndProc = ParentProc;
  parentClass.hInstance = GetModuleHandleW(NULL);
  parentClass.lpszClassName = L"SdkConsumerParent";
  ok = ok && RegisterClassW(&parentClass);
  HWND parent = CreateWindowExW(0, L"SdkConsumerParent", L"SDK consumer", WS_OVERLAPPEDWINDOW, 0, 0,
                                320, 120, NULL, NULL, parentClass.hInstance, NULL);
  HWND slider = CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | WS_VISIBLE, 10, 10, 200,
                                41, parent, (HMENU)1, parentClass.hInstance, NULL);
  ok = ok && parent != NULL && slider != NULL;
  ok = ok && MovarixTavrinSetLong(slider, "Max", 100) == MOVARIX_OK;
  ok = ok && MovarixTavrinSetLong(slider, "NoSuchProperty", 1) == MOVARIX_E_UNKNOWN;
  ok = ok && SendMessageW(slider, MXTM_SETVALUE, 0, 40) == 40;
  int32_t value = 0;
  ok = ok && MovarixTavrinGetLong(slider, "Value", &value) == MOVARIX_OK && value == 40;
  ok = ok && SendMessageW(slider, MXTM_GETMAX, 0, 0) == 100 && g_changes > 0;
  char version[64];
  FileVersionOf(L"Movarix.dll", version, sizeof version);
  if (strcmp(version, expected) != 0) {
    printf("Movarix.dll has the version \"%s\", not \"%s\"\n", version, expected);
    ok = 0;
  }
  DestroyWindow(parent);
  puts(ok ? "sdk consumer ok" : "sdk consumer FAILED");
  return ok ? 0 : 1;
}
