/* The slider window for code written for the common controls' trackbar (msctls_trackbar32).
 *
 * The TBM_* messages below are answered by every slider, over its properties (the message
 * numbers do not meet the MXTM_* ones):
 *   TBM_GETPOS, TBM_SETPOS (lParam)             Value; SETPOS clamps to Min..Max
 *   TBM_SETRANGE (lParam: MAKELONG(min, max)),  Min and Max (SETRANGE's halves as signed 16
 *   TBM_SETRANGEMIN/MAX (lParam),                bits); wParam (redraw) is not needed: the
 *   TBM_GETRANGEMIN/MAX                          slider always redraws
 *   TBM_SETTICFREQ (wParam)                     TickFrequency
 *   TBM_GETNUMTICS                              the ticks drawn: 0 without ticks, else the
 *                                               two end ticks and every TickFrequency-th one
 *   TBM_SETSEL (lParam: MAKELONG(start, end)),  SelStart and SelLength (end - start); the
 *   TBM_SETSELSTART/END (lParam),                selection shows while SelectRange is set
 *   TBM_GETSELSTART/END, TBM_CLEARSEL            (TBS_ENABLESELRANGE); CLEARSEL: SelLength 0
 *   TBM_SETPAGESIZE/LINESIZE (lParam),          LargeChange and SmallChange; the setters
 *   TBM_GETPAGESIZE/LINESIZE                     return the previous size
 *   TBM_GETTHUMBRECT (lParam: RECT*)            the thumb, in client pixels
 *   TBM_GETCHANNELRECT (lParam: RECT*)          the track (the groove, or the selection box)
 *   TBM_SETTIPSIDE (wParam: TBTS_*)             TextPosition (TOP/LEFT above or left of the
 *                                               thumb, BOTTOM/RIGHT below or right); returns
 *                                               the previous side
 * Other TBM_* messages (tick lists, buddies, the thumb's length, TBM_SETTOOLTIPS) return 0.
 *
 * With the style MXTS_TRACKBAR at creation the slider also:
 *   - starts as a trackbar does: Min 0, Max 100, LargeChange 20, SmallChange 1;
 *   - maps the TBS_* styles: TBS_VERT to Orientation vertical, TBS_TOP/TBS_LEFT to TickStyle
 *     top/left, TBS_BOTH to both, TBS_NOTICKS to none (else bottom/right), TBS_ENABLESELRANGE to
 *     SelectRange, TBS_TOOLTIPS to ShowToolTip (without it, no value tooltip). TBS_AUTOTICKS,
 *     TBS_FIXEDLENGTH, TBS_NOTHUMB, TBS_REVERSED, TBS_DOWNISLEFT, TBS_NOTIFYBEFOREMOVE and
 *     TBS_TRANSPARENTBKGND are ignored (ticks follow TickFrequency; BackStyle sets
 *     transparency);
 *   - sends WM_HSCROLL (WM_VSCROLL when vertical) to its parent, lParam the slider, after the
 *     WM_NOTIFY notifications of the same input: TB_THUMBTRACK (with the position) for each
 *     pointer move of a thumb drag, TB_THUMBPOSITION (with the position) and TB_ENDTRACK at the
 *     release of the thumb, TB_PAGEUP/TB_PAGEDOWN at a press on the track that moves the value
 *     (down or up) and TB_ENDTRACK at its release, TB_LINEUP/TB_LINEDOWN for a key press that
 *     moves it and TB_ENDTRACK when the Left or Right key comes up.
 * The slider's own behaviour stays: a press on the track steps by LargeChange once, without
 * repeating, and only the Left and Right keys move the value.
 */
#ifndef MOVARIX_WIN32_TRACKBAR_H
#define MOVARIX_WIN32_TRACKBAR_H

#include <commctrl.h>

#include "movarix/win32/tavrin.h"

/* The style bit that makes the slider act as a trackbar toward its parent (see above). */
#define MXTS_TRACKBAR 0x8000

#endif
