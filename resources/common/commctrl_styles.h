/* Style bits of the common controls that the templates name.
   commctrl.h cannot be included in resource scripts (its macros clash with
   commctrl.rh, which windows.h pulls in partly), so the constants are kept
   here, each defined only where the platform headers left it out. */
#ifndef QORRCJA_COMMCTRL_STYLES_H
#define QORRCJA_COMMCTRL_STYLES_H

/* SysListView32 */
#ifndef LVS_ICON
#define LVS_ICON            0x0000
#endif
#ifndef LVS_REPORT
/* The view styles LVS_ICON to LVS_LIST are one two-bit number, not flags: a control has exactly
   one, and LVS_ICON, being 0, applies when no other is named. */
#define LVS_REPORT          0x0001
#endif
#ifndef LVS_SMALLICON
#define LVS_SMALLICON       0x0002
#endif
#ifndef LVS_LIST
/* Equals LVS_REPORT | LVS_SMALLICON, so combining those two gives a list view. To test for a view,
   mask with 0x0003 and compare. */
#define LVS_LIST            0x0003
#endif
#ifndef LVS_SINGLESEL
/* From here on the list view styles are single bits that can be combined with a view. */
#define LVS_SINGLESEL       0x0004
#endif
#ifndef LVS_SHOWSELALWAYS
#define LVS_SHOWSELALWAYS   0x0008
#endif
#ifndef LVS_SORTASCENDING
#define LVS_SORTASCENDING   0x0010
#endif
#ifndef LVS_SORTDESCENDING
/* A separate bit from LVS_SORTASCENDING, so nothing here prevents naming both; a template should
   pick one. */
#define LVS_SORTDESCENDING  0x0020
#endif
#ifndef LVS_SHAREIMAGELISTS
#define LVS_SHAREIMAGELISTS 0x0040
#endif
#ifndef LVS_NOLABELWRAP
#define LVS_NOLABELWRAP     0x0080
#endif
#ifndef LVS_AUTOARRANGE
#define LVS_AUTOARRANGE     0x0100
#endif
#ifndef LVS_EDITLABELS
#define LVS_EDITLABELS      0x0200
#endif
#ifndef LVS_OWNERDRAWFIXED
#define LVS_OWNERDRAWFIXED  0x0400
#endif
#ifndef LVS_ALIGNLEFT
/* Top alignment is the value 0, so leaving this bit out selects it. */
#define LVS_ALIGNLEFT       0x0800
#endif
#ifndef LVS_OWNERDATA
/* The control then stores no item texts and asks its parent for them, so a template that sets this
   needs matching code in the dialog. */
#define LVS_OWNERDATA       0x1000
#endif
#ifndef LVS_NOSCROLL
#define LVS_NOSCROLL        0x2000
#endif
#ifndef LVS_NOCOLUMNHEADER
/* Matters in report view only, the one view with column headers. */
#define LVS_NOCOLUMNHEADER  0x4000
#endif
#ifndef LVS_NOSORTHEADER
/* The highest bit a control class may define: the upper 16 bits of a style belong to the general
   WS_ styles. */
#define LVS_NOSORTHEADER    0x8000
#endif

/* SysTreeView32 */
#ifndef TVS_HASBUTTONS
#define TVS_HASBUTTONS      0x0001
#endif
#ifndef TVS_HASLINES
/* Tree view bits reuse the list view's numbers: 0x0002 is LVS_SMALLICON there. A style has its
   meaning only with its own control class. */
#define TVS_HASLINES        0x0002
#endif
#ifndef TVS_LINESATROOT
/* Without this, root items get neither lines nor buttons, even when TVS_HASLINES and
   TVS_HASBUTTONS are set. */
#define TVS_LINESATROOT     0x0004
#endif
#ifndef TVS_EDITLABELS
#define TVS_EDITLABELS      0x0008
#endif
#ifndef TVS_DISABLEDRAGDROP
#define TVS_DISABLEDRAGDROP 0x0010
#endif
#ifndef TVS_SHOWSELALWAYS
#define TVS_SHOWSELALWAYS   0x0020
#endif
#ifndef TVS_RTLREADING
#define TVS_RTLREADING      0x0040
#endif
#ifndef TVS_NOTOOLTIPS
#define TVS_NOTOOLTIPS      0x0080
#endif
#ifndef TVS_CHECKBOXES
#define TVS_CHECKBOXES      0x0100
#endif
#ifndef TVS_TRACKSELECT
#define TVS_TRACKSELECT     0x0200
#endif
#ifndef TVS_SINGLEEXPAND
#define TVS_SINGLEEXPAND    0x0400
#endif
#ifndef TVS_INFOTIP
#define TVS_INFOTIP         0x0800
#endif
#ifndef TVS_FULLROWSELECT
/* Has no effect together with TVS_HASLINES. */
#define TVS_FULLROWSELECT   0x1000
#endif
#ifndef TVS_NOSCROLL
#define TVS_NOSCROLL        0x2000
#endif
#ifndef TVS_NONEVENHEIGHT
#define TVS_NONEVENHEIGHT   0x4000
#endif
#ifndef TVS_NOHSCROLL
/* Stops horizontal scrolling only, where TVS_NOSCROLL stops both directions. */
#define TVS_NOHSCROLL       0x8000
#endif

/* SysTabControl32 */
#ifndef TCS_SCROLLOPPOSITE
#define TCS_SCROLLOPPOSITE    0x0001
#endif
#ifndef TCS_BOTTOM
#define TCS_BOTTOM            0x0002
#endif
#ifndef TCS_RIGHT
/* The same bit as TCS_BOTTOM; TCS_VERTICAL decides which is meant. 0x0002 alone puts the tabs at
   the bottom, 0x0082 at the right. */
#define TCS_RIGHT             0x0002
#endif
#ifndef TCS_MULTISELECT
#define TCS_MULTISELECT       0x0004
#endif
#ifndef TCS_FLATBUTTONS
/* Affects only a control that also has TCS_BUTTONS. */
#define TCS_FLATBUTTONS       0x0008
#endif
#ifndef TCS_FORCEICONLEFT
#define TCS_FORCEICONLEFT     0x0010
#endif
#ifndef TCS_FORCELABELLEFT
#define TCS_FORCELABELLEFT    0x0020
#endif
#ifndef TCS_HOTTRACK
#define TCS_HOTTRACK          0x0040
#endif
#ifndef TCS_VERTICAL
#define TCS_VERTICAL          0x0080
#endif
#ifndef TCS_TABS
/* Zero names the default look: adding it changes nothing and cannot undo TCS_BUTTONS. Test for it
   by the absence of 0x0100. */
#define TCS_TABS              0x0000
#endif
#ifndef TCS_BUTTONS
#define TCS_BUTTONS           0x0100
#endif
#ifndef TCS_SINGLELINE
/* Zero again, the state without TCS_MULTILINE. */
#define TCS_SINGLELINE        0x0000
#endif
#ifndef TCS_MULTILINE
#define TCS_MULTILINE         0x0200
#endif
#ifndef TCS_RIGHTJUSTIFY
#define TCS_RIGHTJUSTIFY      0x0000
#endif
#ifndef TCS_FIXEDWIDTH
#define TCS_FIXEDWIDTH        0x0400
#endif
#ifndef TCS_RAGGEDRIGHT
#define TCS_RAGGEDRIGHT       0x0800
#endif
#ifndef TCS_FOCUSONBUTTONDOWN
#define TCS_FOCUSONBUTTONDOWN 0x1000
#endif
#ifndef TCS_OWNERDRAWFIXED
#define TCS_OWNERDRAWFIXED    0x2000
#endif
#ifndef TCS_TOOLTIPS
#define TCS_TOOLTIPS          0x4000
#endif
#ifndef TCS_FOCUSNEVER
#define TCS_FOCUSNEVER        0x8000
#endif

/* msctls_trackbar32 */
#ifndef TBS_AUTOTICKS
#define TBS_AUTOTICKS      0x0001
#endif
#ifndef TBS_VERT
#define TBS_VERT           0x0002
#endif
#ifndef TBS_HORZ
/* The default direction, in force whenever TBS_VERT is absent. */
#define TBS_HORZ           0x0000
#endif
#ifndef TBS_TOP
#define TBS_TOP            0x0004
#endif
#ifndef TBS_BOTTOM
#define TBS_BOTTOM         0x0000
#endif
#ifndef TBS_LEFT
/* Shares its bit with TBS_TOP: the side is left on a vertical trackbar and top on a horizontal
   one. TBS_RIGHT and TBS_BOTTOM are likewise both 0. */
#define TBS_LEFT           0x0004
#endif
#ifndef TBS_RIGHT
#define TBS_RIGHT          0x0000
#endif
#ifndef TBS_BOTH
#define TBS_BOTH           0x0008
#endif
#ifndef TBS_NOTICKS
#define TBS_NOTICKS        0x0010
#endif
#ifndef TBS_ENABLESELRANGE
#define TBS_ENABLESELRANGE 0x0020
#endif
#ifndef TBS_FIXEDLENGTH
#define TBS_FIXEDLENGTH    0x0040
#endif
#ifndef TBS_NOTHUMB
#define TBS_NOTHUMB        0x0080
#endif
#ifndef TBS_TOOLTIPS
#define TBS_TOOLTIPS       0x0100
#endif
#ifndef TBS_REVERSED
#define TBS_REVERSED       0x0200
#endif
#ifndef TBS_DOWNISLEFT
#define TBS_DOWNISLEFT     0x0400
#endif

/* Common control styles (CCS_*) */
#ifndef CCS_TOP
#define CCS_TOP           0x0001
#endif
#ifndef CCS_NOMOVEY
#define CCS_NOMOVEY       0x0002
#endif
#ifndef CCS_BOTTOM
/* Equals CCS_TOP | CCS_NOMOVEY, as the low two bits hold one placement number. Testing only bit
   0x0001 would take a bottom control for a top one. */
#define CCS_BOTTOM        0x0003
#endif
#ifndef CCS_NORESIZE
/* From here on the values are independent bits again, free to be combined with a placement. */
#define CCS_NORESIZE      0x0004
#endif
#ifndef CCS_NOPARENTALIGN
#define CCS_NOPARENTALIGN 0x0008
#endif
#ifndef CCS_ADJUSTABLE
#define CCS_ADJUSTABLE    0x0020
#endif
#ifndef CCS_NODIVIDER
#define CCS_NODIVIDER     0x0040
#endif

#endif
