; qico and qico-xe, the FTN mailers for modem and TCP/IP lines (Unix).
;
; Serves the log qico writes to its log file (the "log" setting of
; qico.conf), in the layout
;   16 Dec 26 10:00:05 ttyS0[1201]: starting inbound EMSI session
;   |         |        |     |      the text
;   |         |        |     the id of the qico process of the line
;   |         |        the line (tty) the process serves
;   |         time, hh:mm:ss
;   day, English month name, two-digit year
; Every line carries the date and year, so no CREATE= is needed. The year
; has two digits: it is read as the one nearest to the current year.
;
; Use it with:
;   MAILERLOG /var/log/qico/qico.log MSDFILE=/usr/share/norvek/msd/qico.msd TASKNR=1
; TASKNR= names the line the sessions count for: the tty is a name, not a
; number, so the program cannot take it from the log. One qico process
; serves one line; give each line its own log and MAILERLOG line to count
; the lines apart.
;
; What it reads: sessions and their direction, the main address, system
; and sysop names, the size and number of the files received or sent in
; full, the duration (from the session's start line to its end line),
; the outcome ("session with ... successful" or "... failed [<reason>]",
; with the reason), and calls that never became a session ("calling ..."
; followed by "session with <addr> failed [<reason>]" and no "starting
; ... session"), as failed calls with their address and reason.
; What it cannot: the connect speed of "*** CONNECT <speed>" is not read,
; as it stands before the session's start line; files skipped, suspended
; or broken off count no bytes and no file. A session that a new session
; of its process cuts short has failed.

DATE_IN_EACH_LINE
DATE_DAY 1
DATE_MONTH 4,3
DATE_YEAR 8,2
TIME 11,8
SESSION_ID STRING="["+1,STRING="]"

; "starting inbound EMSI session", "starting outbound Binkp session".
CONNECT_IN_CALL 0,"]: starting inbound "
CONNECT_OUT_CALL 0,"]: starting outbound "

; "session with <addr> successful" or "session with <addr> failed [...]"
; ends every session that started.
END_OF_SESSION 0,"]: session with "

; Only "successful" marks a session good; the reason of a failure stands
; in brackets. File lines are vetoed: a file may be named "successful".
SESSION_OK 0," successful"
SESSION_OK_NOT 0,"]: rcvd: "
SESSION_OK_NOT 0,"]: sent: "
UNMARKED_SESSION_FAILED
FAIL_REASON_SIGN 0,"]: session with "
FAIL_REASON STRING=" failed ["+9,STRING="]"*2

; Outside a session, "session with <addr> failed [<reason>]" is a call
; that never became one.
CALL_FAILED_SIGN 0,"]: session with "
CALL_FAILED_SIGN_NOT 0," successful"
CALL_FAILED_AKA STRING="]: session with "+16,STRING=" failed"
CALL_FAILED_REASON STRING=" failed ["+9,STRING="]"*2

CALCULATE_DURATION

; "address: <addr>" is the main address; "    aka: <addr>" lines follow.
AKA_SIGN 0,"]: address: "
AKA STRING="]: address: "+12,EOL
SYSTEM_NAME_SIGN 0,"]:  system: "
SYSTEM_NAME STRING="]:  system: "+12,EOL
SYSOP_NAME_SIGN 0,"]:   sysop: "
SYSOP_NAME STRING="]:   sysop: "+12,EOL

; "rcvd: <name>, <bytes> bytes, <cps> cps [ok]", the same with "sent:".
; The "total:" line is not read: it rounds its sizes to K, M or G.
FILE_IN_SIZE_SIGN 0,"]: rcvd: "
FILE_IN_SIZE_SIGN_NOT 0," cps [skipped]"
FILE_IN_SIZE_SIGN_NOT 0," cps [suspended]"
FILE_IN_SIZE_SIGN_NOT 0," cps [error]"
FILE_IN_SIZE STRING=", "+2,STRING=" bytes, "
FILE_OUT_SIZE_SIGN 0,"]: sent: "
FILE_OUT_SIZE_SIGN_NOT 0," cps [skipped]"
FILE_OUT_SIZE_SIGN_NOT 0," cps [suspended]"
FILE_OUT_SIZE_SIGN_NOT 0," cps [error]"
FILE_OUT_SIZE STRING=", "+2,STRING=" bytes, "
FILE_IN_COUNT_SIGN 0,"]: rcvd: "
FILE_IN_COUNT_SIGN_NOT 0," cps [skipped]"
FILE_IN_COUNT_SIGN_NOT 0," cps [suspended]"
FILE_IN_COUNT_SIGN_NOT 0," cps [error]"
FILE_OUT_COUNT_SIGN 0,"]: sent: "
FILE_OUT_COUNT_SIGN_NOT 0," cps [skipped]"
FILE_OUT_COUNT_SIGN_NOT 0," cps [suspended]"
FILE_OUT_COUNT_SIGN_NOT 0," cps [error]"
