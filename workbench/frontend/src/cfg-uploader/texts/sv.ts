import type en from "./en";

export default {
  text: {
    cfg_uploader: {
      title_transfer_cfg: "Skriv till enhet",
      title_upload_cfg: "Skriv till enhet",
      central_unit: "Centralenhet",
      add_module: "Lägg till modul",
      add_central_unit: "Lägg till centralenhet",
      choose_cfg_file: "Välj CFG-fil att skriva",
      done: "Klar",
      confirm_card: {
        transfer_to_central_unit: "Skriv till centralenheten",
        reset_information: "Vissa av enhetens inställningar kan återställas",
      },
      uploading_card: {
        uploading: "Skriver...",
        uploading_to_address: "Skriver till {{currentAddress}}...",
        uploading_to_central_unit: "Skriver till centralenheten...",
      },
      completed_card: {
        description: "Skrivningen är klar",
      },
      error: {
        refused_writes: "Enheten vägrade {{count}} av filens {{total}} skrivningar",
        refused_unlisted_writes: "Enheten besvarade skrivningar med ett annat värde än det som skrevs",
        empty_file: "Filen innehåller inga värden att skriva",
        out_of_range: "Filen skriver bortom den sista parametern, $3FFF",
        unreadable_file: "Filen kan inte läsas: {{detail}}",
        too_large: "Filen är för stor för att skrivas",
      },
      error_card: {
        description: "Skrivningen avbröts på grund av ett problem",
        partial_transfer:
          "Försök igen om bara en del hann skrivas. En enhet med ofullständig konfiguration fungerar kanske inte som den ska",
        answered: "Skrivningar ur filen som enheten besvarade: {{count}} av {{total}}",
        refused_parameters: "Dessa har ett annat värde än det som skrevs: {{parameters}}",
        refused_parameters_and_unnamed:
          "Dessa har ett annat värde än det som skrevs: {{parameters}}, och det har även parametrar som inte kunde namnges",
        refused_unnamed:
          "Den besvarade några skrivningar med ett annat värde än det som skrevs; vilka skrivningar det var är inte känt",
        first_unanswered: "Den kan ha tagit emot den första skrivningen, som skickades utan svar om att den togs emot",
        next_unanswered: "Den kan även ha tagit emot nästa skrivning, som skickades utan svar om att den togs emot",
        clearing_unanswered:
          "Den kan ha RAM $0012 = 0: servern nollställer det ordet före filens skrivningar, och svaret på nollställningen kom inte",
        restart_unanswered: "Den besvarade inte omstarten efter filens skrivningar och har kanske inte startat om",
      },
    },
  },
  richtext: {
    cfg_uploader: {
      confirm_card: {
        transfer_to_module: "Skriva till modul <strong>{{module}}</strong>?",
        transfer_to_units: "Skriva till <strong>{{units}}</strong> enheter?",
        transfer_to_no_units: "Skriva till <strong>inga</strong> enheter?",
        estimated_time_seconds: "Beräknad tid: <strong>{{time}} sekunder</strong>",
        estimated_time_minutes: "Beräknad tid: <strong>{{time}} minuter</strong>",
      },
    },
  },
} satisfies typeof en;
