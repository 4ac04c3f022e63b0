/* Identifiers shared by several areas: the identifier of texts and frames
   no component addresses, the controls that the four display pages (dialogs
   152, 107, 163 and 164) give the same role, the load-error texts, the
   suite-wide strings and the locale dialog. Included by zetdisplaycomres.h. */
#ifndef ZETDISPLAYCOMRES_IDS_COMMON_H
#define ZETDISPLAYCOMRES_IDS_COMMON_H

/* Texts and frames that no component addresses, in every dialog. */
#ifndef IDC_STATIC
#define IDC_STATIC              (-1)
#endif

/* Controls of the same role on the display pages. */
#define IDC_PAGE_PICTURE        1121  /* the page's picture (bitmap static) */
#define IDC_POSITION_GROUP      1090  /* position-adjustment group box */
#define IDC_POSITION_UP         1074  /* owner-drawn position buttons */
#define IDC_POSITION_LEFT       1076
#define IDC_POSITION_DOWN       1075
#define IDC_POSITION_RIGHT      1077
#define IDC_QUICK_ADJUST        1205  /* quick-adjustment check box */
#define IDC_PAGE_SLIDER         1085  /* the slider */
#define IDC_SUPPORT_CENTRE      1083  /* Support Centre button */
#define IDC_DESKTOP_MANAGER     1087  /* Desktop Manager button */
#define IDC_RESET               1119  /* reset button */
#define IDC_GAMMA_ENABLE        1159  /* gamma on/off check box */
#define IDC_GAMMA_VALUE         1102  /* read-only gamma value box */
#define IDC_OUTPUT_GROUP        1124  /* output-mode group box */
#define IDC_OUTPUT_MODE         1148  /* output-mode combo box */
#define IDC_ERROR_TEXT          1139  /* hidden centred error text */
#define IDC_PICTURE_GROUP       1111  /* picture-control group box */
#define IDC_PICTURE_LIST        1118  /* report-view list */
#define IDC_SLIDER_LEFT_FRAME   1115  /* hidden frame at the slider's left end (107, 163) */
#define IDC_SLIDER_RIGHT_FRAME  1116  /* hidden frame at its right end (107, 163) */
#define IDC_GAMMA_GROUP         1116  /* gamma group box (152, 164) */
#define IDC_DETAILS             1120  /* details button */
#define IDC_METHOD_LABEL        1123  /* label of the standard or display method */
/* 1091 and 1164 have a different role on each page that has them:
   IDC_SCREEN_HSIZE_GROUP and IDC_SCREEN_REFRESH (152),
   IDC_VIDEO_ADVANCED_GROUP (163), IDC_LCD_ORIENTATION_GROUP (164). */

/* Load-error texts (the reporter's Japanese texts). */
#define IDS_LOADERR_NO_VERSION   100
#define IDS_LOADERR_BAD_VERSION  101
#define IDS_LOADERR_VERSION_LINE 102
#define IDS_LOADERR_LOAD_FAILED  103
#define IDS_LOADERR_UNEXPECTED   105

/* Suite-wide strings. */
#define IDS_SUITE_NAME           500
#define IDS_UNEXPECTED_ERROR     1999
#define IDS_COUNTDOWN            30011

/* Placeholder token names. */
#define IDS_TOKEN_RESOLUTION_X   30001
#define IDS_TOKEN_RESOLUTION_Y   30002
#define IDS_TOKEN_REFRESH_RATE   30003
#define IDS_TOKEN_GAMMAVALUE     30004
#define IDS_TOKEN_RELEASE_DATE   30005
#define IDS_TOKEN_KXSCRN_TAB     30006
#define IDS_TOKEN_SUB_TYPE       30007
#define IDS_TOKEN_VERSION_NUMBER 30008
#define IDS_TOKEN_VERSION        30009
#define IDS_TOKEN_KXLCD_TAB      30010

/* The locale dialog, shown by no component. Its controls have no role
   beyond holding the compiler's locale, so they are named by number. */
#define IDD_LOCALE               9989  /* shown by no component: sets the resource compiler's locale */
#define IDC_LOCALE_1000          1000
#define IDC_LOCALE_1001          1001
#define IDC_LOCALE_1002          1002
#define IDC_LOCALE_1003          1003
#define IDC_LOCALE_1004          1004
#define IDC_LOCALE_1005          1005
#define IDC_LOCALE_1006          1006
#define IDC_LOCALE_1007          1007
#define IDC_LOCALE_1008          1008
#define IDC_LOCALE_1009          1009
#define IDC_LOCALE_1010          1010
#define IDC_LOCALE_1011          1011
#define IDC_LOCALE_1012          1012
#define IDC_LOCALE_1013          1013
#define IDC_LOCALE_1014          1014
#define IDC_LOCALE_1015          1015
#define IDC_LOCALE_1016          1016
#define IDC_LOCALE_1017          1017
#define IDC_LOCALE_1018          1018
#define IDC_LOCALE_1019          1019
#define IDC_LOCALE_1020          1020
#define IDC_LOCALE_1021          1021
#define IDC_LOCALE_1022          1022
#define IDC_LOCALE_1023          1023
#define IDC_LOCALE_1024          1024
#define IDC_LOCALE_1025          1025
#define IDC_LOCALE_1026          1026
#define IDC_LOCALE_1027          1027
#define IDC_LOCALE_1028          1028
#define IDC_LOCALE_1029          1029
#define IDC_LOCALE_1030          1030
#define IDC_LOCALE_1031          1031
#define IDC_LOCALE_1032          1032
#define IDC_LOCALE_1033          1033
#define IDC_LOCALE_1034          1034
#define IDC_LOCALE_1035          1035
/* Bitmap the locale dialog names; the library holds no bitmap of this number. */
#define IDB_LOCALE_MISSING       149

#endif
