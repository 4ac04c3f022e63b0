/* Identifiers of the Support Centre: the three pages of the support
   information sheet, the integrity check's windows, and their strings. */
#ifndef ZETDISPLAYCOMRES_IDS_SUPPORT_H
#define ZETDISPLAYCOMRES_IDS_SUPPORT_H

/* Pages of the support information sheet. Their templates carry
   modal-dialog styles; a property sheet takes them as pages all the same. */
#define IDD_SUPINFO_CONTACTS        150  /* page */
#define IDD_SUPINFO_ADVANCED        151  /* page */
#define IDD_SUPINFO_VERSION         156  /* page */

/* Integrity check: search notice, shown while the search runs, about box
   (both show IDB_HOURGLASS), results window. */
#define IDD_INTEGRITY_SEARCHING     6000  /* modeless */
#define IDD_INTEGRITY_ABOUT         6001  /* modal */
#define IDD_INTEGRITY_RESULTS       6002  /* modeless */

/* Footer line shared by the three pages (same place on each). */
#define IDC_SUPINFO_FOOTER          1024

/* Version page (156). */
#define IDC_VERSION_FRAME           1101  /* framed area reporting clicks */
#define IDC_VERSION_LINE1           1137  /* sunken centred line */
#define IDC_VERSION_LINE2           1138  /* centred line */
#define IDC_LOGO_AT_STARTUP         1193
#define IDC_LOGO_IN_GAMES           1194
#define IDC_OPEN_SUPPORT_CENTRE     1160

/* Contacts page (150). */
#define IDC_CONTACT_PICTURE         1100  /* bitmap static set at run time */
#define IDC_REGION_LIST             1102
#define IDC_REGION_LABEL            1103
#define IDC_CONTACT_GROUP           1104
#define IDC_CONTACT_LIST            1109

/* Advanced settings page (151). */
#define IDC_PRODUCT_LINE            1020
#define IDC_PRODUCT_GROUP           1099
#define IDC_PRODUCT_ICON            1100  /* icon static set at run time */
#define IDC_FILE_VERSION_LIST       1101
#define IDC_FILE_VERSION_GROUP      1137

/* Search notice (6000). */
#define IDC_SEARCHING_TEXT          6019

/* Results window (6002). Control identifiers, unrelated to the strings of
   the same numbers. */
#define IDC_RESULTS_EXIT            6017
#define IDC_RESULTS_SAVE            6018
#define IDC_COUNT_TOTAL             6020
#define IDC_COUNT_CORRECT           6021
#define IDC_COUNT_ELSEWHERE         6022
#define IDC_COUNT_MISSING           6023
#define IDC_DRIVER_FILE_LIST        6025
#define IDC_ELSEWHERE_LIST          6028
#define IDC_RESULT_INFO_LIST        6029

/* Version and file information. */
#define IDS_SUPINFO_VERSION_LINE    2007  /* {VERSION} {VERSION_NUMBER} */
#define IDS_SUPINFO_VERSION         2009
#define IDS_SUPINFO_METHOD          2010
#define IDS_SUPINFO_DETAILS         2011
#define IDS_SUPINFO_NOT_APPLICABLE  2012
#define IDS_SUPINFO_FILE_NOT_FOUND  2013
#define IDS_SUPINFO_VISIT_ONLINE    2014
#define IDS_SUPINFO_WEB_ADDRESS     2015
#define IDS_SUPINFO_NO_INFORMATION  2016
#define IDS_SUPINFO_SUPPORT_INFO    2017
#define IDS_SUPINFO_FILE            2018
#define IDS_SUPINFO_COPYRIGHT       2022
#define IDS_SUPINFO_NO_VERSION_INFO 2023
#define IDS_SUPINFO_RELEASE_DATE    2650  /* {RELEASE_DATE} */
#define IDS_SUPINFO_UNKNOWN         2652

/* Labels of the contact list. 2501 has no label. */
#define IDS_CONTACT_LABEL_WEB       2500
#define IDS_CONTACT_LABEL_MAIL      2502
#define IDS_CONTACT_LABEL_PHONE     2503
#define IDS_CONTACT_LABEL_BBS       2504  /* no values in any region */
#define IDS_CONTACT_LABEL_FAX       2505
#define IDS_CONTACT_LABEL_BBS_ISDN  2506  /* no values in any region */

/* Contact values: label L, region r -> 2530 + 10 * (L - 2500) + r; the mail
   link of a region is its e-mail identifier + 5. */
#define IDS_CONTACT_WEB_0           2530
#define IDS_CONTACT_WEB_1           2531
#define IDS_CONTACT_WEB_2           2532
#define IDS_CONTACT_MAIL_0          2550
#define IDS_CONTACT_MAIL_1          2551
#define IDS_CONTACT_MAIL_2          2552
#define IDS_CONTACT_MAILTO_0        2555
#define IDS_CONTACT_MAILTO_1        2556
#define IDS_CONTACT_MAILTO_2        2557
#define IDS_CONTACT_PHONE_0         2560
#define IDS_CONTACT_PHONE_1         2561
#define IDS_CONTACT_PHONE_2         2562
#define IDS_CONTACT_FAX_0           2580
#define IDS_CONTACT_FAX_1           2581
#define IDS_CONTACT_FAX_2           2582

/* Region names, by region index 0 to 2. */
#define IDS_REGION_0                2600
#define IDS_REGION_1                2601
#define IDS_REGION_2                2602

/* Integrity check texts. */
#define IDS_INTEGRITY_NO_FILE           6021
#define IDS_INTEGRITY_INVALID_FILE      6022
#define IDS_INTEGRITY_ABOUT_COMMAND     6100
#define IDS_INTEGRITY_PRODUCT_VERSION   6101
#define IDS_INTEGRITY_FILE_VERSION      6102
#define IDS_INTEGRITY_FILE              6103
#define IDS_INTEGRITY_PATH              6104
#define IDS_INTEGRITY_NOTES             6105
#define IDS_INTEGRITY_MISSING_SYSTEM    6106
#define IDS_INTEGRITY_MISSING_WINDOWS   6107
#define IDS_INTEGRITY_IRREGULAR_BUILDS  6108
#define IDS_INTEGRITY_LATEST_BUILD      6109
#define IDS_INTEGRITY_REINSTALL         6110
#define IDS_INTEGRITY_SEVERAL_FOUND     6111
#define IDS_INTEGRITY_ESSENTIAL_MISSING 6112
#define IDS_INTEGRITY_TITLE             6113
#define IDS_INTEGRITY_CONFIRM_QUIT      6114
#define IDS_INTEGRITY_ASK_SAVE_LOG      6115
#define IDS_INTEGRITY_LOG_SAVED         6116
#define IDS_INTEGRITY_START_NOTICE      6117
#define IDS_INTEGRITY_NO_INF            6118
#define IDS_INTEGRITY_FATAL_NO_INF      6119
#define IDS_INTEGRITY_NOT_APPLIED       6120
#define IDS_INTEGRITY_MISSING_DRIVER    6121
#define IDS_INTEGRITY_MISSING_INF       6122

#endif
