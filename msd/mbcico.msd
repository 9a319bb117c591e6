; mbcico, the mailer of MBSE BBS (Unix).
;
; Serves mbcico's log (mbcico.log in the log directory of MBSE), in the
; layout
;   + 16-Dec-2026 10:00:05 mbcico[3301] Start inbound Binkp session
;   | |           |        |      |     the text
;   | |           |        |      the id of the mbcico process
;   | |           |        the program that wrote the line
;   | |           time, hh:mm:ss
;   | day, English month name and four-digit year
;   grade of the message: "+", "-", "!", "?" or a letter
; Every line carries the full date, so no CREATE= is needed.
;
; Use it with:
;   MAILERLOG /var/log/mbse/mbcico.log MSDFILE=/usr/share/norvek/msd/mbcico.msd TASKNR=1
; TASKNR= names the line the sessions count for (the lines carry none).
;
; What it reads: sessions and their direction, the main address (for an
; outgoing session the one called, from "Start outbound ... session with
; <addr>"), the bytes sent and received (from "Sent <n> bytes, received
; <n> bytes"), the duration (from "Start ... session" to the line that
; ends it) and the outcome ("successful", or "failed (rc=<n>)" with
; rc=<n> as the reason).
; What it cannot: calls that never became a session are not counted;
; system and sysop names, the connect speed and the number of files are
; not read; a session whose end line is missing (mbcico killed) ends at
; the next restart or session of its process, and is neither successful
; nor failed: it counts as successful.

DATE_IN_EACH_LINE
DATE_DAY 3
DATE_MONTH 6,3
DATE_YEAR 10,4
TIME 15,8
SESSION_ID STRING="["+1,STRING="]"

; "Start inbound EMSI session", "Start outbound Binkp session with <addr>".
CONNECT_IN_CALL 0,"] Start inbound "
CONNECT_OUT_CALL 0,"] Start outbound "

; "Call to <addr> successful|failed (rc=<n>)" ends an outgoing session,
; "Incoming call successful|failed (rc=<n>)" an incoming one.
END_OF_SESSION 0,"] Call to "
END_OF_SESSION 0,"] Incoming call "
SESSION_OK 0," successful (rc="
SESSION_FAILED 0," failed (rc="
FAIL_REASON_SIGN 0," failed (rc="
FAIL_REASON STRING=" failed ("+9,STRING=")"

; The address called: the remote may present another one first.
CALLED_AKA_SIGN 0,"] Start outbound "
CALLED_AKA STRING=" session with "+14,EOL

CALCULATE_DURATION

; "address : <addr>", one line per address the remote presents.
AKA_SIGN 0,"] address : "
AKA STRING="] address : "+12,EOL

; "Sent <n> bytes, received <n> bytes, avg <n> cps", once per session.
; (The "Binkp: OK <n> bytes sent|received" lines are not read besides:
; they would count the same bytes twice.)
FILE_OUT_SIZE_SIGN 0,"] Sent "
FILE_OUT_SIZE STRING="] Sent "+7,STRING=" bytes, received "
FILE_IN_SIZE_SIGN 0," bytes, received "
FILE_IN_SIZE STRING=" bytes, received "+17,STRING=" bytes, avg "
