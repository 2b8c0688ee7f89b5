/* The Tavrin slider as a Win32 window class, for programs in C, C++ or any language that calls
 * a C DLL (movarix-win32.dll).
 *
 *   MovarixTavrinRegister();
 *   HWND slider = CreateWindowExW(0, MOVARIX_TAVRIN_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
 *                                 x, y, 200, 41, parent, (HMENU)id, instance, NULL);
 *
 * A width or height of 0 gives the design size (119 x 41 pixels); a horizontal slider is
 * always 41 pixels high. Properties by name go through MovarixTavrinSetLong / GetLong / SetText;
 * the common ones also through the MXTM_* messages. The control's events reach the parent as
 * WM_NOTIFY with the MXTN_* codes and the structures below: the parent may change the fields
 * that the event passes by reference, and the control goes on with what the parent left there
 * (a KeyDown whose KeyCode the parent sets to 0 moves nothing). An event procedure set with
 * MovarixTavrinSetEventProc sees every event before the parent (after a C++ handler set with
 * movarix::win32::SetEventHandler), with the same structure.
 *
 * Everything runs on the thread that created the slider: a function below called from another
 * thread is sent to that thread and waits for it, as SendMessage does (so that thread must be
 * handling messages). Texts and names are UTF-8, converted to the system's code page for the
 * control (characters the code page lacks become '?'). A window of another process, of another
 * class, or of a class of the same name registered by other code is no slider
 * (MOVARIX_E_NOTSLIDER). GWLP_USERDATA is the program's: the class keeps its object in its
 * own window extra bytes.
 *
 * Programs that port trackbar code: see movarix/win32/trackbar.h (TBM_* messages, TBS_* styles
 * and WM_HSCROLL/WM_VSCROLL with the MXTS_TRACKBAR style). The application objects (Error and
 * SpEv) are in movarix/win32/application.h.
 */
#ifndef MOVARIX_WIN32_TAVRIN_H
#define MOVARIX_WIN32_TAVRIN_H

#include <stdint.h>
#include <windows.h>

#ifdef MOVARIX_WIN32_BUILDING
#define MOVARIX_TAVRIN_API __declspec(dllexport)
#else
#define MOVARIX_TAVRIN_API __declspec(dllimport)
#endif
/* The C++ functions of the headers: the DLL exports these and the C functions, nothing else. */
#define MOVARIX_WIN32_CXX MOVARIX_TAVRIN_API

#ifdef __cplusplus
extern "C" {
#endif

/* The window class; registered by MovarixTavrinRegister for every module of the process. */
#define MOVARIX_TAVRIN_CLASS L"MovarixTavrin"

/* Messages to the slider. */
#define MXTM_GETVALUE (WM_USER + 0x100)     /* returns Value */
#define MXTM_SETVALUE (WM_USER + 0x101)     /* lParam: the new Value; returns the Value taken */
#define MXTM_GETMIN (WM_USER + 0x102)       /* returns Min */
#define MXTM_GETMAX (WM_USER + 0x103)       /* returns Max */
#define MXTM_SETRANGE (WM_USER + 0x104)     /* wParam: Min, lParam: Max (as signed 32 bits) */
#define MXTM_GETTHUMBRECT (WM_USER + 0x105) /* lParam: RECT*, the thumb in client pixels */

/* Notification codes (NMHDR.code of WM_NOTIFY), one for each event of the control. */
#define MXTN_FIRST 0x4D00u
#define MXTN_CLICK (MXTN_FIRST + 1)            /* NMHDR */
#define MXTN_MOUSEUP (MXTN_FIRST + 2)          /* MXNMMOUSE */
#define MXTN_MOUSEMOVE (MXTN_FIRST + 3)        /* MXNMMOUSE */
#define MXTN_MOUSEDOWN (MXTN_FIRST + 4)        /* MXNMMOUSE */
#define MXTN_KEYDOWN (MXTN_FIRST + 5)          /* MXNMKEY */
#define MXTN_KEYUP (MXTN_FIRST + 6)            /* MXNMKEY */
#define MXTN_VALUECHANGED (MXTN_FIRST + 7)     /* NMHDR */
#define MXTN_OLECOMPLETEDRAG (MXTN_FIRST + 8)  /* MXNMOLE: Effect */
#define MXTN_OLEDRAGDROP (MXTN_FIRST + 9)      /* MXNMOLE: Data, Effect, Button, Shift, X, Y */
#define MXTN_OLEDRAGOVER (MXTN_FIRST + 10)     /* MXNMOLE: as OLEDRAGDROP, and State */
#define MXTN_OLEGIVEFEEDBACK (MXTN_FIRST + 11) /* MXNMOLE: Effect, DefaultCursors */
#define MXTN_OLESETDATA (MXTN_FIRST + 12)      /* MXNMOLE: Data, DataFormat */
#define MXTN_OLESTARTDRAG (MXTN_FIRST + 13)    /* MXNMOLE: Data, Effect (the allowed effects) */

/* MouseDown, MouseMove, MouseUp: Button 1 left, 2 right, 4 middle (a mask in MouseMove);
 * Shift 1 Shift, 2 Ctrl, 4 Alt; X and Y in the slider's pixels. All by reference. */
typedef struct MXNMMOUSE {
  NMHDR hdr;
  short Button;
  short Shift;
  float X;
  float Y;
} MXNMMOUSE;

/* KeyDown, KeyUp: the virtual-key code and the Shift mask, both by reference. */
typedef struct MXNMKEY {
  NMHDR hdr;
  short KeyCode;
  short Shift;
} MXNMKEY;

/* The drag-and-drop events; fields an event does not pass are 0. Data is the drag's data
 * object (a movarix::host::DataObject for C++) or NULL. Everything but Data by reference. */
typedef struct MXNMOLE {
  NMHDR hdr;
  void* Data;
  int32_t Effect;
  short Button;
  short Shift;
  float X;
  float Y;
  short State;
  short DefaultCursors;
  short DataFormat;
} MXNMOLE;

typedef void(CALLBACK* MOVARIXTAVRINEVENTPROC)(HWND slider, NMHDR* event, void* context);

/* Results of the C functions. */
#define MOVARIX_OK 0
#define MOVARIX_E_INVALIDARG 5   /* a required argument is NULL or out of range */
#define MOVARIX_E_OUTOFMEMORY 7  /* not enough memory */
#define MOVARIX_E_FAILED 17      /* the call failed inside (reported by the library's rule) */
#define MOVARIX_E_BUFFER 122     /* the text does not fit the buffer (*length says what does) */
#define MOVARIX_E_BADVALUE 380   /* the value does not convert to the property's type */
#define MOVARIX_E_READONLY 383   /* the property cannot be set */
#define MOVARIX_E_UNKNOWN 438    /* no property of that name */
#define MOVARIX_E_NOTSLIDER 1400 /* the window is not a slider */

/* Registers the window class (and that of the thumb); TRUE when it is registered. Calling it
 * again does no harm. */
MOVARIX_TAVRIN_API BOOL WINAPI MovarixTavrinRegister(void);

/* Properties by name ("Value", "Max", "TickStyle", "ColorStyle", ...; enumerations as their
 * numbers), converted to the property's type as an automation client's values are. Names and
 * texts are UTF-8. GetText gives any property as text (numbers in decimal, Booleans "True" or
 * "False"): it writes the text and its terminating zero into buffer (size bytes) and the text's
 * length in bytes to *length (when not NULL); a NULL buffer with size 0 asks the length only;
 * MOVARIX_E_BUFFER when it does not fit. */
MOVARIX_TAVRIN_API int WINAPI MovarixTavrinSetLong(HWND slider, const char* name, int32_t value);
MOVARIX_TAVRIN_API int WINAPI MovarixTavrinGetLong(HWND slider, const char* name, int32_t* value);
MOVARIX_TAVRIN_API int WINAPI MovarixTavrinSetText(HWND slider, const char* name,
                                                   const char* value);
MOVARIX_TAVRIN_API int WINAPI MovarixTavrinGetText(HWND slider, const char* name, char* buffer,
                                                   int32_t size, int32_t* length);

/* The event procedure (NULL for none) and its context. */
MOVARIX_TAVRIN_API int WINAPI MovarixTavrinSetEventProc(HWND slider, MOVARIXTAVRINEVENTPROC proc,
                                                        void* context);

/* Shows the control's About window (modal). */
MOVARIX_TAVRIN_API int WINAPI MovarixTavrinAbout(HWND slider);

#ifdef __cplusplus
}
#endif

#endif
