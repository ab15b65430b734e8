import type en from "./en";

export default {
  text: {
    common: {
      button: {
        close: "Stäng",
        cancel: "Avbryt",
        apply: "Verkställ",
        ok: "OK",
        back: "Bakåt",
        continue: "Fortsätt",
        restart: "Starta om",
        remove: "Ta bort",
        retry: "Försök igen",
        connect: "Anslut",
        disconnect: "Koppla från",
        open_logs: "Öppna loggar",
        discard: "Kasta",
        try_again: "Försök igen",
        add: "Lägg till",
        close_window: "Stäng fönster",
      },
      description: "Beskrivning",
      menu: {
        show_menu: "Visa meny",
        hide_menu: "Dölj meny",
      },
      visualization: {
        show_hidden: "Visa dolda",
        show_group: "Visa grupp",
        show_all: "Visa alla",
        hide_group: "Dölj grupp",
        hide_all: "Göm alla",
        hide_value: "Dölj värde",
        hidden_value: "{{value}} dolt värde",
        hidden_values: "{{value}} dolda värden",
      },
      language: {
        english: "Engelska",
        swedish: "Svenska",
      },
      seconds: "sekunder",
      dialog: {
        error: "Fel",
        completed: "Färdig",
      },
      error: {
        unknown: "Okänt fel",
        something_went_wrong: "Något gick fel",
        error_message: "Felmeddelande",
      },
      day: {
        monday: "Mån",
        tuesday: "Tis",
        wednesday: "Ons",
        thursday: "Tor",
        friday: "Fre",
        saturday: "Lör",
        sunday: "Sön",
      },
      vumo: {
        error: {
          silent: "Inget svar",
          doubleAddressing: "Bussfel / dubbeladressering",
          busShorted: "Kortsluten buss",
          busShorted_serial: "Inget hörs på linjen: kortsluten, eller inget på den",
          vumoNetError: "VUMONet fel",
          invalidReply: "Ogiltigt VUMO-svar",
          invalidValue: "Ogiltigt värde",
          failedSending: "Misslyckades skicka",
          networkError: "Nätverksfel",
          centralUnreachable: "Kunde inte nå centralenhet",
          centralUnreachable_serial: "Kunde inte nå seriella adaptern",
          unknownCentralVumoAddr: "Okänd VUMO-adress för centralenhet",
          disconnected: "Frånkopplad från VUMO-buss",
          vumoServerError: "Internt VUMO-server fel",
          connectionRefused: "Anslutningen nekades: {{reason}}",
        },
        deviceDisplayName: {
          unknownWitoutArticleId: "OKÄND",
          unknownWithDevice: "OKÄND ({{device}})",
        },
        device: {
          KV3: {
            description: "Modbus TCP gateway till VUMO",
          },
          VR2: {
            description: "Centralenhet för VUMO Smoke Control System",
          },
          "QX2-0_004": {
            description: "Standardmodul för två spjäll",
          },
          "QX2-0_108": {
            description: "Dubbelspjällmodul med två 0-10V ingångar",
          },
          "QX2-0_109": {
            description: "Dubbelspjällmodul med 0-10V ingång",
          },
          "QX2-1_004": {
            description: "Standardmodul för ett spjäll",
          },
          "QX2-1_015": {
            description: "Spjällmodul med timerfunktion",
          },
          "QX2-1_021": {
            description: "Spjällmodul med konstanttryckhållning",
          },
          "QX2-1_022": {
            description: "Spjällmodul med extern tryckknapp",
          },
          "QX2-1_108": {
            description: "Spjällmodul med två 0-10V ingångar",
          },
          "QX2-1_109": {
            description: "Spjällmodul med 0-10V ingång",
          },
          LG1: {
            description: "I/O modul med 4 digitala I/O",
          },
          N27: {
            description: "I/O modul med 64 digitala I/O",
          },
          N45: {
            description: "I/O modul med 14 digitala in and 7 digitala ut",
          },
          T03: {
            description: "I/O module med 4 digitala I/O and 4 reläutgångar",
          },
        },
      },
    },
  },
} satisfies typeof en;
