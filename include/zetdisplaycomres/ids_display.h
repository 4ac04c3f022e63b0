/* Identifiers of the screen page and the dialogs that go with it: the
   refresh-rate and reset confirmations, the advanced colour controls, the
   clock-speed dialogs and the AGP dialog. Controls that the screen page
   shares with the other display pages are named in ids_common.h, the
   pictures the dialogs show in ids_images.h. */
#ifndef ZETDISPLAYCOMRES_IDS_DISPLAY_H
#define ZETDISPLAYCOMRES_IDS_DISPLAY_H

/* Strings of the screen page: labels and value texts. */
#define IDS_DISPLAY_LABEL            2000
#define IDS_ADAPTER_DEFAULT          2001
#define IDS_REFRESH_RATE_HZ          2002  /* {REFRESH_RATE} */
#define IDS_REFRESH_RATE_INTERLACED  2003  /* {REFRESH_RATE} */
#define IDS_RESOLUTION_VALUE         2004  /* {RESOLUTION_X}, {RESOLUTION_Y} */
#define IDS_OPTIMAL                  2008
/* Messages around a change of refresh rate. */
#define IDS_REFRESH_CHANGE_NOTICE    2019
#define IDS_REFRESH_RESTORED         2020
#define IDS_REFRESH_UNSUPPORTED      2021
/* Unapplied changes of the page. */
#define IDS_SCREEN_UNAPPLIED         2024  /* {KXSCRN_TAB_NAME} */
#define IDS_SCREEN_APPLY_FIRST       2025  /* {KXSCRN_TAB_NAME} */
#define IDS_DISPLAY_PROPERTIES       2026
/* Colour depths. */
#define IDS_DEPTH_8BIT               2027
#define IDS_DEPTH_16BIT              2028
#define IDS_DEPTH_24BIT              2029
#define IDS_DEPTH_32BIT              2030
/* TV output and user-defined refresh rates. */
#define IDS_TV_OUTPUT_FAILED         2031
#define IDS_TV_OUTPUT_RESTART        2032
#define IDS_CUSTOM_REFRESH_WARNING   2033
#define IDS_DRIVER_SUFFIX            2034  /* one %s */
#define IDS_DEFAULT_RATE             2035  /* {REFRESH_RATE} */
#define IDS_OPTIMAL_RATE             2036  /* {REFRESH_RATE} */
/* Cases in which the display component refuses to run. */
#define IDS_REFUSE_FEW_COLOURS       2050
#define IDS_REFUSE_SAFE_MODE         2051
#define IDS_REFUSE_DRIVER            2052
#define IDS_REFUSE_INTERNAL          2053

/* Plain reset prompts. */
#define IDS_RESET_GAMMA_PROMPT       2507
#define IDS_RESET_POSITION_PROMPT    2508

/* Words of the advanced colour controls, without mnemonics. */
#define IDS_COLOUR_GAMMA             2653
#define IDS_COLOUR_CONTRAST          2654
#define IDS_COLOUR_BRIGHTNESS        2655
#define IDS_COLOUR_RED               2656
#define IDS_COLOUR_GREEN             2657
#define IDS_COLOUR_BLUE              2658
#define IDS_COLOUR_RED_AGAIN         2659  /* the same text as 2656 */
#define IDS_COLOUR_GREEN_AGAIN       2660  /* the same text as 2657 */
#define IDS_COLOUR_BLUE_AGAIN        2661  /* the same text as 2658 */
#define IDS_COLOUR_LINK              2662
#define IDS_COLOUR_TITLE             2663
#define IDS_COLOUR_ADVANCED          2664
#define IDS_COLOUR_RESTART           2665

/* Dialogs. */
#define IDD_CLOCK_WARNING            101  /* modal: before a change of clock speed */
#define IDD_CLOCK_APPLY              102  /* modal: a new clock speed is applied */
#define IDD_CLOCK_SAVE               104  /* modal: save the changed clock speed? */
#define IDD_SCREEN_PAGE              152  /* page: the screen page */
#define IDD_REFRESH_SAVE             159  /* modal: save the changed refresh rate? */
#define IDD_RESET_SCOPE              162  /* modal: reset the current mode or all? */
#define IDD_RESET_SCOPE_AGAIN        165  /* modal: the same template as 162 */
#define IDD_RESET_ITEMS              208  /* modal: which adjustments to reset */
#define IDD_TINTWISE_REMOVED         209  /* modal: gamma correction can be enabled */
#define IDD_COLOUR_CONTROLS          212  /* modal: advanced colour controls */
#define IDD_AGP                      219  /* modal: AGP properties */

/* Dialog 101. */
#define IDC_CLOCK_WARNING_OFF        1001  /* do not show the warning again */
#define IDC_CLOCK_WARNING_TEXT       1235

/* Dialog 102. */
#define IDC_CLOCK_APPLY_TEXT         1005
#define IDC_CLOCK_CONFIRM_TEXT       1007
#define IDC_CLOCK_DANGER_TEXT        1008
#define IDC_CLOCK_DOUBT_TEXT         1009
#define IDC_CLOCK_APPLY_ICON         1055  /* shows IDI_INFORMATION_BALLOON */

/* Dialog 104. */
#define IDC_CLOCK_SAVE_TEXT          1006
#define IDC_CLOCK_SAVE_NOTE          1234  /* empty; the component fills it */
#define IDC_CLOCK_SAVE_ICON          1238  /* shows IDI_QUESTION_BALLOON */

/* Dialog 152, beyond the shared identifiers. */
#define IDC_SCREEN_HSIZE_UPPER       1079
#define IDC_SCREEN_HSIZE_LOWER       1080
#define IDC_SCREEN_VSIZE_LEFT        1081
#define IDC_SCREEN_VSIZE_RIGHT       1082
#define IDC_SCREEN_HSIZE_GROUP       1091
#define IDC_SCREEN_OVERCLOCK_SLIDER  1086
#define IDC_SCREEN_OVERCLOCK_GROUP   1093
#define IDC_SCREEN_VSIZE_GROUP       1097
#define IDC_SCREEN_MODE_GROUP        1098
#define IDC_SCREEN_OVERCLOCK_VALUE   1103
#define IDC_SCREEN_OVERCLOCK_ENABLE  1160
#define IDC_SCREEN_GROUP             1162
#define IDC_SCREEN_RESOLUTION        1163  /* value texts */
#define IDC_SCREEN_REFRESH           1164
#define IDC_SCREEN_DEPTH             1165
#define IDC_SCREEN_RESOLUTION_LABEL  1190
#define IDC_SCREEN_REFRESH_LABEL     1191
#define IDC_SCREEN_DEPTH_LABEL       1192
#define IDC_SCREEN_GAMMA_ADVANCED    1219
#define IDC_SCREEN_AGP               1220

/* Dialogs 162 and 165. */
#define IDC_RESET_SCOPE_CURRENT      1065
#define IDC_RESET_SCOPE_ALL          1066

/* Dialog 208. */
#define IDC_RESET_ITEM_PROMPT        1008
#define IDC_RESET_ITEM_POSITION      1009
#define IDC_RESET_ITEM_GAMMA         1010
#define IDC_RESET_ITEM_OVERCLOCK     1011

/* Dialog 209. */
#define IDC_TINTWISE_WARNING_OFF     1193
#define IDC_TINTWISE_TEXT            1239

/* Dialog 212; its marks show the IDB_COLOUR_MARK_ bitmaps. */
#define IDC_COLOUR_RED_SLIDER        1000
#define IDC_COLOUR_GREEN_SLIDER      1001
#define IDC_COLOUR_BLUE_SLIDER       1002
#define IDC_COLOUR_BRIGHTNESS_SLIDER 1003
#define IDC_COLOUR_CONTRAST_SLIDER   1004
#define IDC_COLOUR_LINK              1010
#define IDC_COLOUR_FRAME             1023
#define IDC_COLOUR_ADVANCED          1240
#define IDC_COLOUR_RESET             1241
#define IDC_COLOUR_RED_VALUE         1242
#define IDC_COLOUR_GREEN_VALUE       1243
#define IDC_COLOUR_BLUE_VALUE        1244
#define IDC_COLOUR_CONTRAST_MARK     1245
#define IDC_COLOUR_BRIGHTNESS_MARK   1246
#define IDC_COLOUR_RED_MARK          1247
#define IDC_COLOUR_GREEN_MARK        1252
#define IDC_COLOUR_BLUE_MARK         1253

/* Dialog 219. */
#define IDC_AGP_SLIDER               1248
#define IDC_AGP_4X_MODE1             1249
#define IDC_AGP_4X_MODE2             1250
#define IDC_AGP_2X                   1251
#define IDC_AGP_AUTO                 1254
#define IDC_AGP_1X                   1255
#define IDC_AGP_PCI                  1256

#endif
