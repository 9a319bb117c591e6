; mfreq-srif, the file request server that mailers such as binkd and
; qico call through their SRIF interface (Unix).
;
; Serves mfreq-srif's log, in the layout
;   2026-12-16 10:00:01 [4100]: - nodelist.z50 (123 kB)
;   |          |        |       the text
;   |          |        the id of the mfreq process
;   |          time, hh:mm:ss
;   ISO date, four-digit year
; Every line carries the full date, so no CREATE= is needed.
;
; Use it with:
;   REQUESTLOG /var/log/mfreq.log MSDFILE=/usr/share/norvek/msd/mfreq.msd
;
; What it reads: each request ("Request from <sysop> <addr>" to its
; "Totals:" line), the name and size of every file sent for it. Sizes are
; written with a unit ("123 kB", "4 MB", "9876 Bytes"); kB and MB are
; read as 1024 and 1048576 bytes, and sizes above 1 are rounded by
; mfreq, so the bytes are close, not exact.
; What it cannot: the requested masks ("FReq: <mask>") are not counted,
; only the files found; refused requests ("- PW Error (...)",
; "- Offline (...)", "- Dupe (...)", "- nothing found") count as a
; request without files. Requests of several processes must not
; overlap in the log.

DATE_IN_EACH_LINE
DATE_YEAR 1,4
DATE_MONTH 6,2
DATE_DAY 9
TIME 12,8

FRQ_START 0,"]: Request from "
FRQ_END 0,"]: Totals: "

; "- <name> (<size>)", one line per file sent.
FRQ_FILE_NAME_SIGN 0,"]: - "
FRQ_FILE_NAME_SIGN_NOT 0,"]: - PW Error ("
FRQ_FILE_NAME_SIGN_NOT 0,"]: - Offline ("
FRQ_FILE_NAME_SIGN_NOT 0,"]: - Dupe ("
FRQ_FILE_NAME_SIGN_NOT 0,"]: - nothing found"
FRQ_FILE_NAME STRING="]: - "+5,STRING=" ("
FRQ_FILE_SIZE_SIGN 0,"]: - "
FRQ_FILE_SIZE_SIGN_NOT 0,"]: - PW Error ("
FRQ_FILE_SIZE_SIGN_NOT 0,"]: - Offline ("
FRQ_FILE_SIZE_SIGN_NOT 0,"]: - Dupe ("
FRQ_FILE_SIZE_SIGN_NOT 0,"]: - nothing found"
FRQ_FILE_SIZE STRING=" ("+2,STRING=")"

SIZE_UNIT "Bytes",1
SIZE_UNIT "kB",1024
SIZE_UNIT "MB",1048576
SIZE_UNIT "GB",1073741824
