#pragma once

/* The bus driver: blocking calls on a channel, from any thread, with no cache or address discovery.
 * Texts are Windows-1252 and end with a NUL. Open channels show in the tray program.
 * Over the network a channel keeps to the central unit that it met when it opened: once another unit answers behind
 * a new connection to the same host and port, each call fails as VUMO_BUS_FAILURE until the channel is closed. */

#ifdef __cplusplus
extern "C" {
#endif

/* What a call leaves in `*error`. */
enum VumoError {
    VUMO_OK = 0,
    VUMO_SILENT = 1,
    VUMO_BUS_FAILURE = 2,
    VUMO_INTERNAL_ERROR = 3,
    VUMO_INVALID_CALL = 4,
    VUMO_BAD_BUS_LEVEL = 5,
    VUMO_DATA_ERROR = 6,
    VUMO_DOUBLE_ADDRESSED = 7
};

enum { VUMO_ENQUIRY_SIZE = 256, VUMO_ERROR_TEXT_SIZE = 512 };

/* Connects at once: to the central unit at `server_address` when that is not empty, else through the serial port.
 * A number that is 0, and an empty port name, are taken from the driver's setup. A port is named by its device's path
 * or as a COM port: COM9, COM9: and \\.\COM9 are /dev/ttyS8. Another name is refused, COM09 among them: a relative
 * name would be a file in the working folder. Gives the channel's handle, or a negative result for `vumo_error_text`:
 * `-VUMO_INVALID_CALL` where the numbers name no possible bus, `-VUMO_INTERNAL_ERROR` where the driver itself failed,
 * and otherwise a result of this open's own. */
int vumo_open(const char* server_address, int net_port, int timeout_ms, const char* serial_port, int baud_rate);

void vumo_close(int handle);

/* Describes a negative result of `vumo_open`, or a `VumoError`, on any thread. The text of a failed open belongs to
 * that open, whatever other opens failed since: it says what could not be reached, the central unit or the serial port,
 * names it (a port as it was given, a COM name with its device) and gives the system's reason. Of the 64 opens that
 * failed last; for an earlier one it says that its text is no longer kept. Another number is told apart: one in the
 * range of failed opens that no open of this program gave (as one kept from another run), a negative one that no call
 * gives, and a positive one that is no `VumoError` (such as a handle). */
void vumo_error_text(int result, char text[VUMO_ERROR_TEXT_SIZE]);

void vumo_enquiry(int handle, int group, int station, char text[VUMO_ENQUIRY_SIZE], int* error);

/* A read that fails leaves `*value` as it was. */
void vumo_read_ram(int handle, int group, int station, int parameter, int* value, int* error);
void vumo_read_eeprom(int handle, int group, int station, int parameter, int* value, int* error);

/* A value that does not fit into 16 bits is an invalid call. A write after which the unit holds another value is a
 * data error; over the network, where the answer does not say, the word is read back to tell, once more on a new
 * connection where the link breaks at that read. */
void vumo_write_ram(int handle, int group, int station, int parameter, int value, int* error);
void vumo_write_eeprom(int handle, int group, int station, int parameter, int value, int* error);

#ifdef __cplusplus
}
#endif
