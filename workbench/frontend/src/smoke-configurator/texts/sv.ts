import type en from "./en";

export default {
  text: {
    smoke_configurator: {
      app_title: "Smoke Configurator",
      unsaved_changes: "Det finns ändringar som inte är sparade. Vill du spara projektet eller kasta ändringarna?",
      save_failed: "Projektet kunde inte sparas.\n\n{{error}}",
      summary: "Sammanfattning",
      select_module: "Välj modul",
      quantity: "Antal",
      remove_module: "Ta bort modul",
      project_action: {
        new_project_menu: "Nytt projekt",
        new_blank_project: "Nytt tomt projekt",
        scan_bus: "Sök av VUMO-bussen",
        open_project: "Öppna projekt",
        save: "Spara",
        save_as: "Spara som",
        write_to: "Skriv till VU:KORVEN",
        read_from: "Läs från VU:KORVEN",
        undo: "Ångra",
        redo: "Gör om",
      },
      start_page: {
        new_project: "Nytt projekt",
        open_existing_project: "Öppna befintligt",
      },
      header: {
        io_connection_type: "Kanal",
        io_connection_function: "Funktion",
        io_connection_name: "Namn",
      },
      io_connection: {
        type: {
          selectable: "I/O",
          input: "Ingång",
          output: "Utgång",
          relay: "Relä",
        },
      },
      gap: {
        hidden_damper: {
          one: "{{count}} dold spjällmodul",
          plural: "{{count}} dolda spjällmoduler",
        },
        hidden_io: {
          one: "{{count}} dold I/O-modul",
          plural: "{{count}} dolda I/O-moduler",
        },
        empty_address: {
          one: "{{count}} ledig adress",
          plural: "{{count}} lediga adresser",
        },
      },
      project_settings_cfg: {
        project: "Projekt",
        project_name: "Projektnamn",
        project_name_missing: "Namnlöst projekt",
        watchdog_timeout: "Watchdog (s)",
        watchdog_warning: "Avstängd watchdog innebär en driftrisk",
        watchdog_explanation:
          "Ange hur länge kommunikationen får utebli innan spjällmodulerna går till brandläge. Välj 10–60 s, eller 0 s för att stänga av funktionen under drift.\nDen valda tiden gäller alla moduler i konfigurationen som finns på bussen",
        pin_code: "PIN-kod",
        language: "Språk",
        do4_title: "Reläutgång för driftindikering:",
        do4: {
          fire: "Brand",
          functionTest: "Pågående funktionstest",
          nightMode: "Nattläge",
          sumAlarm: "Summalarm",
        },
        error: {
          invalid_characters: "Ta bort ogiltiga tecken",
        },
      },
      function_test_settings_cfg: {
        function_test_settings: "Inställningar för funktionstest",
        time: "Tid",
        modbus_digital_input: "Modbus/digital ingång",
        weekly_schedule: "Veckoschema",
      },
      import: {
        extracting_message: "Läser konfigurationen från centralenheten...",
        success_title: "Inläst projekt",
        success_empty_config: "Ingen konfiguration",
        success_simple_config: "Enkel konfiguration",
        problems_message: "Vissa delar av konfigurationen kunde inte läsas:",
        confirm_problems: "Fortsätt utan dessa delar",
        failed_message: "Projektet kunde inte läsas",
      },
      import_qxp: {
        error_message: "Projektet kunde inte öppnas",
        warning_message: "Vissa problem när projektet öppnades",
        warning_can_open: "Du kan ändå öppna filen, men vissa delar kan saknas.",
      },
      parse_error: {
        early_communication_error:
          "Det gick inte att läsa från centralenheten: {{error}}. Kontrollera att du är ansluten och försök igen.",
        invalid_central_unit: "Det går bara att läsa från en centralenhet av typen VU:KORVEN.",
        generic_error: "Ett fel uppstod: {{error}}",
      },
      transfer: {
        error: {
          early_communication_error: "Det gick inte att skriva till centralenheten: {{error}}.",
          invalid_central_unit: "Projektet kan bara skrivas till en centralenhet av typen VU:KORVEN.",
        },
      },
      write_project: {
        warning: {
          title: "Möjliga problem",
          confirmation: "Fortsätt med nuvarande konfiguration",
          damper: {
            title: "Spjällmoduler utan spjäll och larmpunkt.",
            explanation: "Spjällmoduler utan spjäll och larmpunkter fyller ingen funktion.",
            hidden: {
              one: "{{count}} spjällmodul",
              plural: "{{count}} spjällmoduler",
            },
          },
          io: {
            title: "I/O-moduler utan funktion.",
            explanation:
              "I/O-moduler utan funktioner styrs inte av VU:KORVEN. Kanalerna kan däremot styras via Modbus.",
            hidden: {
              one: "{{count}} I/O-modul",
              plural: "{{count}} I/O-moduler",
            },
          },
        },
        failure: {
          title: "Projektet kunde inte skrivas",
          description:
            "Skrivningen avbröts på grund av ett problem: {{error}}\n\nEnheten kan ha en ofullständig konfiguration och kanske inte fungerar som den ska.",
          stopped: "Skrivningen avbröts på grund av ett problem: {{error}}",
          answered: "Skrivningar ur projektet som centralenheten besvarade: {{count}} av {{total}}",
        },
      },
      module_scanning: {
        modules_need_addresses_explanation:
          "Modulerna på VUMO-bussen måste ha VUMO-adresser. Du kan adressera moduler med ADRESSERING i VUMO Field Manager.",
        scanning_progress_text: "Söker på {{vumoAddr}}...",
        unknown_modules_heading: "Okända moduler",
        unread_addresses_heading: "Adresser som inte kunde läsas",
        import_button: "Skapa nytt projekt",
        checkDefault: {
          title: "Kontrollerar konfigurationen...",
        },
        notDefaultWarning: {
          title: "Det finns redan en konfiguration",
          description:
            "Centralenheten har redan en konfiguration. En sökning skapar en ny konfiguration från grunden.\n\nVill du läsa konfigurationen från VU:KORVEN i stället?",
        },
        start: {
          title: "Sök efter moduler",
          description: "Det här söker efter moduler på VUMO-bussen. De kan sedan läggas till i ett nytt projekt.",
        },
        scanning: {
          title: "Söker efter moduler på VUMO-bussen...",
        },
        success: {
          title: "Sökningen är klar",
          description: "Du kan skapa ett nytt projekt med de här modulerna.",
        },
        failure: {
          title: "Inget hittades",
          description:
            "Modulerna på VUMO-bussen kanske behöver adresseras?\nDu kan adressera moduler med ADRESSERING i VUMO Field Manager.",
        },
        checkFailure: {
          title: "Anslutningen misslyckades",
          description:
            "Det gick inte att ansluta till centralenheten.\nKontrollera att den är ansluten till nätverket och försök igen.",
        },
      },
    },
  },
} satisfies typeof en;
